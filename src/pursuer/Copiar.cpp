/*
 * Leaves its parent at Start, then in each LateUpdate jumps to the target's position and turns
 * part of the way to its rotation.
 */
#include "pursuer/Copiar.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace noche {

void Copiar::Start() {
    transform().SetParent(nullptr, true);
}

void Copiar::LateUpdate() {
    if (!copiar_posicion || !objetivo) return;
    transform().setPosition(objetivo->position());
    // With the default 10 and a 0.02 s frame, t is 0.2, a fifth of the remaining turn; the clamp
    // stops frames over 0.1 s from overshooting.
    const float t = std::clamp(suavidad_rotacion * world().time().deltaTime(), 0.0f, 1.0f);
    transform().setRotation(glm::slerp(transform().rotation(), objetivo->rotation(), t));
}

NOCHE_REGISTER(Copiar, engine::Field("objetivo", &Copiar::objetivo),
               engine::Field("copiar_posicion", &Copiar::copiar_posicion),
               engine::Field("copiar_rotacion", &Copiar::copiar_rotacion),
               engine::Field("suavidad_rotacion", &Copiar::suavidad_rotacion))

}  // namespace noche
