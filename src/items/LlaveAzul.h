#pragma once
// The blue key: opens the blue padlock; it appears when the vise crushes the wooden box.

#include "items/Objeto.h"

namespace noche {

class LlaveAzul : public Objeto {
    NOCHE_COMPONENT(LlaveAzul)
public:
    void accion_general() override;
};

}  // namespace noche
