#include "pursuer/SeguirCharacter.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/FP_Controller.h"

namespace noche {

namespace {
// Spherical interpolation of two vectors: the direction turns, the length changes linearly.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const glm::vec3 da = a / la, db = b / lb;
    const float d = glm::dot(da, db);
    glm::vec3 dir;
    if (d > 0.9999f)
        dir = glm::normalize(da + (db - da) * t);
    else if (d < -0.9999f)
        return a + (b - a) * t;
    else
        dir = glm::slerp(da, db, t);
    return dir * (la + (lb - la) * t);
}
}  // namespace

void SeguirCharacter::Awake() {
    controlador = world().FindObjectOfType<FP_Controller>(true);
}

void SeguirCharacter::LateUpdate() {
    const bool agachado = controlador && controlador->crouch;
    const glm::vec3 objetivo{0.0f, agachado ? posicion_y_agachado : posicion_y_parado, 0.0f};
    transform().setLocalPosition(
        Slerp(transform().localPosition(), objetivo, world().time().deltaTime() * 10.0f));
}

NOCHE_REGISTER(SeguirCharacter, engine::Field("posicion_y_parado", &SeguirCharacter::posicion_y_parado),
               engine::Field("posicion_y_agachado", &SeguirCharacter::posicion_y_agachado))

}  // namespace noche
