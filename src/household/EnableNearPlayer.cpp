/*
 * Polls the distance to the player each frame and switches one behaviour on or off to match.
 */
#include "household/EnableNearPlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace noche {

// A pure virtual destructor still needs a body, because the derived destructors call it.
EnableNearPlayer::~EnableNearPlayer() = default;

void EnableNearPlayer::Update() {
    if (!player || !scriptToEnable) return;
    // The distance is 3D, height included, and the limit itself counts as near: with a threshold
    // of 1.5, 1.5 is on and 1.6 is off.
    const bool near =
        glm::distance(transform().position(), player->transform().position()) <= distanceThreshold;
    if (scriptToEnable->enabled() != near) scriptToEnable->setEnabled(near);
}

NOCHE_REGISTER(EnableNearPlayer, engine::Field("player", &EnableNearPlayer::player),
               engine::Field("distanceThreshold", &EnableNearPlayer::distanceThreshold),
               engine::Field("scriptToEnable", &EnableNearPlayer::scriptToEnable))
NOCHE_REGISTER(GrandpaStartAnmtr, engine::Inherit(EnableNearPlayer::StaticClassInfo()))
NOCHE_REGISTER(VorlaStartAnmtr, engine::Inherit(EnableNearPlayer::StaticClassInfo()))
NOCHE_REGISTER(MomStartAnmtr, engine::Inherit(EnableNearPlayer::StaticClassInfo()))
NOCHE_REGISTER(TobrikStartAnmtr, engine::Inherit(EnableNearPlayer::StaticClassInfo()))

}  // namespace noche
