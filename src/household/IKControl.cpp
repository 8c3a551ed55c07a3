#include "household/IKControl.h"

#include "engine/core/Transform.h"

namespace noche {

void IKControl::OnAnimatorIK(engine::Animator& ik) {
    // The animator set in the scene, else the one running this pass.
    engine::Animator& a = animator ? *animator : ik;
    using engine::AvatarIKGoal;
    const bool mano = ikActive && rightHandObj;
    // Goals are kept until changed: what is not asked for this frame goes back to the animation.
    a.SetLookAtWeight(ikActive && lookObj ? 1.0f : 0.0f);
    if (ikActive && lookObj) a.SetLookAtPosition(lookObj->position());
    a.SetIKPositionWeight(AvatarIKGoal::RightHand, mano ? 1.0f : 0.0f);
    a.SetIKRotationWeight(AvatarIKGoal::RightHand, mano ? 1.0f : 0.0f);
    if (mano) {
        a.SetIKPosition(AvatarIKGoal::RightHand, rightHandObj->position());
        a.SetIKRotation(AvatarIKGoal::RightHand, rightHandObj->rotation());
    }
}

NOCHE_REGISTER(IKControl, engine::Field("animator", &IKControl::animator),
               engine::Field("ikActive", &IKControl::ikActive),
               engine::Field("rightHandObj", &IKControl::rightHandObj),
               engine::Field("lookObj", &IKControl::lookObj))

}  // namespace noche
