/*
 * Turns an object part of the way towards a player each frame; the named components inherit both
 * Update and the registered fields.
 */
#include "household/TurnToFace.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace noche {

// Pure virtual to keep the class abstract, but derived destructors still call it, so it needs this
// body.
TurnToFace::~TurnToFace() = default;

void TurnToFace::Update() {
    if (!player) return;
    const glm::vec3 own = transform().position();
    glm::vec3 to = player->position() - own;
    // Measured before height is dropped: a player 1 m aside and 2 m up is about 2.24 m away,
    // outside the default 1.5 m.
    if (glm::distance(own, player->position()) > distanceThreshold) return;
    to.y = 0.0f;
    // Straight above or below: no way to face.
    if (glm::dot(to, to) < 1e-12f) return;
    const glm::quat wanted = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
    // A share of the remaining turn: speed 3 over 0.02 s gives 0.06. The clamp stops a long frame
    // overshooting: speed 10 over 0.25 s gives 2.5, cut to 1.
    const float t = std::clamp(rotationSpeed * world().time().deltaTime(), 0.0f, 1.0f);
    transform().setRotation(glm::slerp(transform().rotation(), wanted, t));
}

NOCHE_REGISTER(TurnToFace, engine::Field("player", &TurnToFace::player),
               engine::Field("rotationSpeed", &TurnToFace::rotationSpeed),
               engine::Field("distanceThreshold", &TurnToFace::distanceThreshold))
NOCHE_REGISTER(GrandpaRotate, engine::Inherit(TurnToFace::StaticClassInfo()))
NOCHE_REGISTER(VorlaRotate, engine::Inherit(TurnToFace::StaticClassInfo()))
NOCHE_REGISTER(MomRotate, engine::Inherit(TurnToFace::StaticClassInfo()))
NOCHE_REGISTER(TobrikRotate, engine::Inherit(TurnToFace::StaticClassInfo()))
NOCHE_REGISTER(BedRotate, engine::Inherit(TurnToFace::StaticClassInfo()))

}  // namespace noche
