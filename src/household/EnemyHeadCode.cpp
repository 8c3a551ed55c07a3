/*
 * Eases a transform toward a target in LateUpdate, and hands the same target to the animator's
 * look-at in the IK callback.
 */
#include "household/EnemyHeadCode.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "household/EnemyHeadGiro.h"

namespace noche {

void EnemyHeadCode::Awake() {
    animator = GetComponent<engine::Animator>();
}

void EnemyHeadCode::LateUpdate() {
    if (!target) return;
    // The factor is a share of the remaining angle: 5 * 0.02 s turns a tenth of it, and from 0.2 s
    // per frame it is the whole. The direction keeps its height, so the object also tilts.
    giro::GirarHacia(transform(), target->position() - transform().position(),
                     rotationSpeed * world().time().deltaTime());
}

void EnemyHeadCode::OnAnimatorIK(engine::Animator& ik) {
    if (!target) return;
    ik.SetLookAtWeight(1.0f);
    ik.SetLookAtPosition(target->position());
}

NOCHE_REGISTER(EnemyHeadCode, engine::Field("target", &EnemyHeadCode::target),
               engine::Field("rotationSpeed", &EnemyHeadCode::rotationSpeed))

}  // namespace noche
