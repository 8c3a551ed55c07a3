#pragma once
// Puts this object where a target is, once, when an interface or animation event asks.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Posicionar : public engine::Behaviour {
    NOCHE_COMPONENT(Posicionar)
public:
    engine::Transform* objetivo = nullptr;
    bool copiarPosicion = false;
    bool copiarRotacion = false;

    void Copiar();
};

}  // namespace noche
