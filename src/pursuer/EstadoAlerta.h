#pragma once
// Alert: stand and search where the pursuer is, then patrol again.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
}

namespace noche {

class Psicopata;

class EstadoAlerta : public engine::Behaviour {
    NOCHE_COMPONENT(EstadoAlerta)
private:
    Psicopata* psicopata = nullptr;
    engine::Animator* animator = nullptr;
    engine::Coroutine buscar;

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine Buscar();
};

}  // namespace noche
