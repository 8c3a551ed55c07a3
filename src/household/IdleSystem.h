#pragma once
// The old woman stands idle inside this volume and walks again as she leaves it.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
}

namespace noche {

class IdleSystem : public engine::Behaviour {
    NOCHE_COMPONENT(IdleSystem)
public:
    engine::Animator* animator = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace noche
