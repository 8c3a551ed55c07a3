/*
 * Turns a transform horizontally toward a target inside its view cone, while the animator's
 * look-at follows the target separately.
 */
#include "household/EnemyHeadIK.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "household/EnemyHeadGiro.h"

namespace noche {

void EnemyHeadIK::Awake() {
    animator = GetComponent<engine::Animator>();
}

void EnemyHeadIK::LateUpdate() {
    if (!target) return;
    glm::vec3 dir = target->position() - transform().position();
    // Tested before the height is dropped, so height counts: with a level forward, a target 1 m
    // ahead and 2 m up is about 63 degrees off and fails a limit of 60.
    if (giro::Angulo(transform().forward(), dir) > angleLimit) return;
    dir.y = 0.0f;
    giro::GirarHacia(transform(), dir, rotationSpeed * world().time().deltaTime());
}

void EnemyHeadIK::OnAnimatorIK(engine::Animator& ik) {
    // angleLimit does not apply here: the look-at aims at full weight whatever the angle.
    if (!target) return;
    ik.SetLookAtWeight(1.0f);
    ik.SetLookAtPosition(target->position());
}

NOCHE_REGISTER(EnemyHeadIK, engine::Field("target", &EnemyHeadIK::target),
               engine::Field("rotationSpeed", &EnemyHeadIK::rotationSpeed),
               engine::Field("angleLimit", &EnemyHeadIK::angleLimit))

}  // namespace noche
