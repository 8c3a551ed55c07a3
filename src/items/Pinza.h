#pragma once
// The pliers: cut the electric lock, its fuse box and the breaker.

#include "items/Objeto.h"

namespace noche {

class Pinza : public Objeto {
    NOCHE_COMPONENT(Pinza)
public:
    void accion_general() override;
};

}  // namespace noche
