/*
 * Turns a transform horizontally toward a target only when two angle tests on the full direction
 * both pass; the animator's look-at is aimed without them.
 */
#include "household/EnemyHeadIKWithLimits.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "household/EnemyHeadGiro.h"

namespace noche {

void EnemyHeadIKWithLimits::Awake() {
    animator = GetComponent<engine::Animator>();
}

void EnemyHeadIKWithLimits::LateUpdate() {
    if (!target) return;
    glm::vec3 dir = target->position() - transform().position();
    if (giro::Angulo(transform().forward(), dir) > angleLimitX) return;
    // For an upright object at the default limits, a target straight ahead and 45 degrees up is 45
    // from both axes and passes, while one at the object's own height is 90 from up and causes no
    // turn.
    if (giro::Angulo(transform().up(), dir) > angleLimitZ) return;
    // Flattened only after the tests, which need the height.
    dir.y = 0.0f;
    giro::GirarHacia(transform(), dir, rotationSpeed * world().time().deltaTime());
}

void EnemyHeadIKWithLimits::OnAnimatorIK(engine::Animator& ik) {
    if (!target) return;
    ik.SetLookAtWeight(1.0f);
    ik.SetLookAtPosition(target->position());
}

NOCHE_REGISTER(EnemyHeadIKWithLimits, engine::Field("target", &EnemyHeadIKWithLimits::target),
               engine::Field("rotationSpeed", &EnemyHeadIKWithLimits::rotationSpeed),
               engine::Field("angleLimitX", &EnemyHeadIKWithLimits::angleLimitX),
               engine::Field("angleLimitZ", &EnemyHeadIKWithLimits::angleLimitZ))

}  // namespace noche
