/*
 * Turns an object horizontally toward a target whose flat distance is in range.
 */
#include "household/EnemyHeadRotation.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "household/EnemyHeadGiro.h"

namespace noche {

void EnemyHeadRotation::LateUpdate() {
    if (!target) return;
    glm::vec3 dir = target->position() - transform().position();
    // Flattened before the range test, so height does not count: offsets of 3 m and 4 m give 5 m
    // however high the target is. A target straight above leaves no direction, and GirarHacia then
    // does nothing.
    dir.y = 0.0f;
    if (glm::length(dir) > detectionRange) return;
    giro::GirarHacia(transform(), dir, rotationSpeed * world().time().deltaTime());
}

NOCHE_REGISTER(EnemyHeadRotation, engine::Field("target", &EnemyHeadRotation::target),
               engine::Field("rotationSpeed", &EnemyHeadRotation::rotationSpeed),
               engine::Field("detectionRange", &EnemyHeadRotation::detectionRange))

}  // namespace noche
