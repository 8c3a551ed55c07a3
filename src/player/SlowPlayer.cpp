/*
 * Swaps the controller's walkSpeed when a collider tagged "Jugador" enters or leaves the trigger;
 * other colliders are ignored. The pace is written once per crossing, so a later writer of
 * walkSpeed holds until the next one.
 */
#include "player/SlowPlayer.h"

#include "engine/physics/Collider.h"
#include "player/FP_Controller.h"

namespace noche {

namespace {
constexpr float kSlowWalk = 1.9f;
// Leaving sets this pace whatever the walking speed was before entering.
constexpr float kWalkAfterLeaving = 3.25f;
}  // namespace

void SlowPlayer::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    isPlayerInsideTrigger = true;
    if (controller) controller->walkSpeed = kSlowWalk;
}

void SlowPlayer::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    isPlayerInsideTrigger = false;
    if (controller) controller->walkSpeed = kWalkAfterLeaving;
}

NOCHE_REGISTER(SlowPlayer, engine::Field("controller", &SlowPlayer::controller).Required())

}  // namespace noche
