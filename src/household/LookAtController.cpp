/*
 * Feeds a target's current position to the animator from its IK callback.
 */
#include "household/LookAtController.h"

#include "engine/core/Transform.h"

namespace noche {

void LookAtController::Awake() {
    animator = GetComponent<engine::Animator>();
}

void LookAtController::OnAnimatorIK(engine::Animator& ik) {
    if (!objectToLookAt) return;
    ik.SetLookAtPosition(objectToLookAt->position());
    // The overall weight is fixed at 1, so the strength comes from the two fields, both 0 unless
    // the scene sets them.
    ik.SetLookAtWeight(1.0f, bodyWeight, headWeight);
}

NOCHE_REGISTER(LookAtController, engine::Field("objectToLookAt", &LookAtController::objectToLookAt),
               engine::Field("headWeight", &LookAtController::headWeight),
               engine::Field("bodyWeight", &LookAtController::bodyWeight))

}  // namespace noche
