/*
 * FixedUpdate works out the rotation that faces the aim point, and LateUpdate eases toward it and
 * writes the result. Until a first goal exists, both rotations are the one read in Awake, so the
 * object holds still.
 */
#include "effects/LazyLookAt.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/World.h"

namespace noche {

void LazyLookAt::Awake() {
    lastRotation = goalRotation = transform().rotation();
}

void LazyLookAt::FixedUpdate() {
    if (!lookAt) return;
    const glm::vec3 aim = lookAt->TransformPoint({lookAhead, 0.0f, 0.0f});
    // The target's own up, so a rolled target rolls the looker too.
    const glm::vec3 up = lookAt->position() - lookAt->TransformPoint({0.0f, -1.0f, 0.0f});
    const glm::vec3 dir = aim - transform().position();
    if (glm::length(dir) < 1e-6f || glm::length(up) < 1e-6f) return;  // nowhere to look
    goalRotation = glm::quatLookAtLH(glm::normalize(dir), glm::normalize(up));
}

void LazyLookAt::LateUpdate() {
    // The clamp stops a long frame from overshooting: with smooth 5, 0.02 s covers a tenth of the
    // remaining turn and 0.2 s or more lands on the goal.
    const float t = std::clamp(smooth * world().time().deltaTime(), 0.0f, 1.0f);
    lastRotation = glm::slerp(lastRotation, goalRotation, t);
    transform().setRotation(lastRotation);
}

NOCHE_REGISTER(LazyLookAt, engine::Field("lookAt", &LazyLookAt::lookAt),
               engine::Field("smooth", &LazyLookAt::smooth),
               engine::Field("lookAhead", &LazyLookAt::lookAhead))

}  // namespace noche
