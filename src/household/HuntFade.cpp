/*
 * Polls the animator and uses the volume as a mute switch, restoring the level read in Start.
 */
#include "household/HuntFade.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"

namespace noche {

void HuntFade::Start() {
    if (audioSource) defaultVolume = audioSource->volume();
}

void HuntFade::Update() {
    if (!audioSource || !animator) return;
    // Only an exact zero is raised again, so another level set while the animator runs is kept.
    if (!animator->enabled())
        audioSource->setVolume(0.0f);
    else if (audioSource->volume() == 0.0f)
        audioSource->setVolume(defaultVolume);
}

NOCHE_REGISTER(HuntFade, engine::Field("audioSource", &HuntFade::audioSource),
               engine::Field("animator", &HuntFade::animator),
               engine::Field("defaultVolume", &HuntFade::defaultVolume))

}  // namespace noche
