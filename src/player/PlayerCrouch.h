#pragma once
// Keyboard crouch: C toggles the capsule between standing and crouched height.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/physics/CharacterController.h"

namespace noche {

class PlayerCrouch : public engine::Behaviour {
    NOCHE_COMPONENT(PlayerCrouch)
public:
    engine::CharacterController* characterController = nullptr;
    float crouchHeight = 1.2f;
    float standHeight = 1.8f;

    void Update() override;

private:
    bool isCrouching = false;
};

}  // namespace noche
