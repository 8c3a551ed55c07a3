#pragma once
// The hook that holds the exit door's rope; a shotgun hit drops it and counts one lock.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Disparable.h"

namespace engine {
class Rigidbody;
}

namespace noche {

class Gancho : public engine::Behaviour, public Disparable {
    NOCHE_COMPONENT(Gancho)
public:
    engine::Rigidbody* rb = nullptr;
    bool esta_roto = false;

    void Awake() override;
    void destruir();
    void recibir_disparo() override { destruir(); }
    void desactivar();
};

}  // namespace noche
