/*
 * Cuts a sound's volume to zero, with no fade, on each frame that two transforms are between kFrom
 * and kTo apart, both ends included; at other distances it leaves the volume alone.
 */
#include "household/MomHuntSetAt0.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace noche {

void MomHuntSetAt0::Update() {
    if (!kessalyMom || !player || !audioSource) return;
    const float d = glm::distance(kessalyMom->position(), player->position());
    if (d >= kFrom && d <= kTo) audioSource->setVolume(0.0f);
}

NOCHE_REGISTER(MomHuntSetAt0, engine::Field("kessalyMom", &MomHuntSetAt0::kessalyMom),
               engine::Field("player", &MomHuntSetAt0::player),
               engine::Field("audioSource", &MomHuntSetAt0::audioSource))

}  // namespace noche
