#pragma once
// The hammer: breaks the water heater, the mirror and the surveillance camera.

#include "items/Objeto.h"

namespace noche {

class Martillo : public Objeto {
    NOCHE_COMPONENT(Martillo)
public:
    void accion_general() override;
};

}  // namespace noche
