#pragma once
// Chase: walk at chase speed to the destination someone else handed over (the player or a noise), then
// search there.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
}

namespace noche {

class Psicopata;

class EstadoPersecucion : public engine::Behaviour {
    NOCHE_COMPONENT(EstadoPersecucion)
private:
    Psicopata* psicopata = nullptr;
    engine::Animator* animator = nullptr;
    engine::Coroutine perseguir;

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine Perseguir();
};

}  // namespace noche
