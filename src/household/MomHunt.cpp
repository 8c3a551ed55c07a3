/*
 * Eases a sound's volume towards 1 or 0, chosen by distance, covering a fraction of the remaining
 * gap each frame.
 */
#include "household/MomHunt.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace noche {

void MomHunt::Update() {
    if (!audioSource || !player) return;
    const float d = glm::distance(transform().position(), player->position());
    if (d > distanceThreshold2) return;
    const float towards = d <= distanceThreshold1 ? 1.0f : 0.0f;
    // At speed 10 and a 0.02 s frame t is 0.2, so a volume of 0.5 heading for 1 becomes 0.6; the
    // clamp keeps a long frame from overshooting.
    const float t = std::clamp(volumeChangeSpeed * world().time().deltaTime(), 0.0f, 1.0f);
    audioSource->setVolume(glm::mix(audioSource->volume(), towards, t));
}

NOCHE_REGISTER(MomHunt, engine::Field("audioSource", &MomHunt::audioSource),
               engine::Field("player", &MomHunt::player),
               engine::Field("volumeChangeSpeed", &MomHunt::volumeChangeSpeed),
               engine::Field("distanceThreshold1", &MomHunt::distanceThreshold1),
               engine::Field("distanceThreshold2", &MomHunt::distanceThreshold2))

}  // namespace noche
