#pragma once
// The red key: opens the red padlock; it can be taken only once its safe is open.

#include "items/Objeto.h"

namespace noche {

class CajaFuerte;

class LlaveRoja : public Objeto {
    NOCHE_COMPONENT(LlaveRoja)
public:
    CajaFuerte* caja_fuerte = nullptr;

    void Update() override;
    void accion_general() override;
};

}  // namespace noche
