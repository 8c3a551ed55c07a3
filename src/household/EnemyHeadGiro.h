#pragma once
// What the head-tracking components share: the rotation that looks along a direction, and a turn toward
// it by a fraction of the way each frame.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace noche::giro {

// The rotation whose forward (+Z) is `dir`, upright; false for a direction of no length.
inline bool MirarHacia(glm::vec3 dir, glm::quat& out) {
    if (glm::dot(dir, dir) < 1e-12f) return false;
    dir = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    if (std::abs(dir.y) > 0.9999f) up = glm::vec3(0, 0, 1);
    out = glm::quatLookAtLH(dir, up);
    return true;
}

// Turns `t` toward looking along `dir` by the fraction `factor` (at most the whole way).
inline void GirarHacia(engine::Transform& t, const glm::vec3& dir, float factor) {
    glm::quat wanted;
    if (!MirarHacia(dir, wanted)) return;
    t.setRotation(glm::normalize(glm::slerp(t.rotation(), wanted, std::clamp(factor, 0.0f, 1.0f))));
}

// Degrees between two directions (either of no length: 0).
inline float Angulo(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace noche::giro
