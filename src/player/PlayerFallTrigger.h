#pragma once
// Entering this volume plays the player's fall animation.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class PlayerFallTrigger : public engine::Behaviour {
    NOCHE_COMPONENT(PlayerFallTrigger)
public:
    engine::Animator* jugadorAnimator = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
