#pragma once
// A weapon: a pick-up object that fires from its own button when loaded.

#include "items/Objeto.h"

namespace noche {

class Arma : public Objeto {
    NOCHE_COMPONENT(Arma)
public:
    bool cargada = false;

    virtual void disparar() {}
};

}  // namespace noche
