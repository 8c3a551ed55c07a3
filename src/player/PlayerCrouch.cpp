/*
 * Swaps the capsule between two heights on the C key; without a controller or input the height and
 * the flag both stay put.
 */
#include "player/PlayerCrouch.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace noche {

void PlayerCrouch::Update() {
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (!characterController || !input || !input->GetKeyDown("C")) return;
    // Reads the state before the flip: standing, the first press gives 1.2 by default.
    characterController->setHeight(isCrouching ? standHeight : crouchHeight);
    isCrouching = !isCrouching;
}

NOCHE_REGISTER(PlayerCrouch, engine::Field("characterController", &PlayerCrouch::characterController),
               engine::Field("crouchHeight", &PlayerCrouch::crouchHeight),
               engine::Field("standHeight", &PlayerCrouch::standHeight))

}  // namespace noche
