#pragma once
// The basement key of the household scenes: shown on the blue key's model with its own hand animation.
// Not a blue key, so it opens nothing of the house's exit door.

#include "items/Objeto.h"

namespace noche {

class LlaveAzul1 : public Objeto {
    NOCHE_COMPONENT(LlaveAzul1)
public:
    void accion_general() override;
};

}  // namespace noche
