#pragma once
// The rusty key: opens the chest.

#include "items/Objeto.h"

namespace noche {

class LlaveOxidada : public Objeto {
    NOCHE_COMPONENT(LlaveOxidada)
public:
    void accion_general() override;
};

}  // namespace noche
