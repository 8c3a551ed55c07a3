#include "household/HeadIK.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/FP_CameraLook.h"

namespace noche {

void HeadIK::Awake() {
    animator = GetComponent<engine::Animator>();
}

void HeadIK::OnAnimatorIK(engine::Animator& ik) {
    using engine::AvatarIKGoal;
    const bool mano = ikActive && Grab && rightHandObj;
    // Goals are kept until changed: what is not asked for this frame goes back to the animation.
    ik.SetLookAtWeight(ikActive && lookObj ? 1.0f : 0.0f);
    if (ikActive && lookObj) ik.SetLookAtPosition(lookObj->position());
    ik.SetIKPositionWeight(AvatarIKGoal::RightHand, mano ? 1.0f : 0.0f);
    ik.SetIKRotationWeight(AvatarIKGoal::RightHand, mano ? 1.0f : 0.0f);
    if (mano) {
        ik.SetIKPosition(AvatarIKGoal::RightHand, rightHandObj->position());
        ik.SetIKRotation(AvatarIKGoal::RightHand, rightHandObj->rotation());
    }
}

void headIK::Awake() {
    animator = GetComponent<engine::Animator>();
}

void headIK::Start() {
    if (engine::GameObject* cabeza = world().Find("PlayerHead")) {
        target = &cabeza->transform();
        return;
    }
    // The houses' player names its head "Cabeza", as other figures name theirs: the camera look's head is
    // the player's.
    if (auto* mirada = world().FindObjectOfType<FP_CameraLook>(true)) target = mirada->PlayerHead;
}

void headIK::OnAnimatorIK(engine::Animator& ik) {
    if (!ikActive) {
        ik.SetLookAtWeight(0.0f);
        return;
    }
    if (!target) return;
    // Far past full: the animator takes it as full.
    ik.SetLookAtWeight(79.0f);
    ik.SetLookAtPosition(target->position());
}

NOCHE_REGISTER(HeadIK, engine::Field("ikActive", &HeadIK::ikActive),
               engine::Field("rightHandObj", &HeadIK::rightHandObj),
               engine::Field("lookObj", &HeadIK::lookObj), engine::Field("Grab", &HeadIK::Grab))
NOCHE_REGISTER(headIK, engine::Field("ikActive", &headIK::ikActive))

}  // namespace noche
