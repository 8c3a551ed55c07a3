#pragma once
// The pincers: pull the plank's nails.

#include "items/Objeto.h"

namespace noche {

class Tenaza : public Objeto {
    NOCHE_COMPONENT(Tenaza)
public:
    void accion_general() override;
};

}  // namespace noche
