/*
 * Fades the volume of audioSource between 0 and 1 as the player crosses the trigger. The trigger
 * handlers only record a fade through Fade; Update then works out the volume from the elapsed time
 * each frame until the fade ends.
 */
#include "household/GrandpaHunt.h"

#include <glm/common.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace noche {

void GrandpaHunt::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    jugadorInsideTrigger = true;
    if (grandpaVoice) grandpaVoice->SetActive(true);
    Fade(0.0f, 1.0f);
}

void GrandpaHunt::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    jugadorInsideTrigger = false;
    Fade(1.0f, 0.0f);
}

// Replaces any fade still running, so the latest crossing decides the final volume.
void GrandpaHunt::Fade(float from, float to) {
    startVolume = from;
    targetVolume = to;
    fadeStartTime = world().time().time();
    fading_ = true;
}

void GrandpaHunt::Update() {
    if (!fading_) return;
    const float elapsed = world().time().time() - fadeStartTime;
    // Tested before dividing: a fade of no length ends at once.
    if (elapsed >= fadeDuration) {
        // Sets the target exactly, since the last frame rarely falls right on fadeDuration.
        if (audioSource) audioSource->setVolume(targetVolume);
        fading_ = false;
        fadeStartTime = 0.0f;
        // The voice is hidden only after a finished fade-out with the player outside, so it is not
        // cut off while still audible.
        if (!jugadorInsideTrigger && targetVolume == 0.0f && grandpaVoice) grandpaVoice->SetActive(false);
        return;
    }
    // A quarter of the way through a fade-out the volume is mix(1, 0, 0.25) = 0.75.
    if (audioSource) audioSource->setVolume(glm::mix(startVolume, targetVolume, elapsed / fadeDuration));
}

NOCHE_REGISTER(GrandpaHunt, engine::Field("grandpaVoice", &GrandpaHunt::grandpaVoice),
               engine::Field("audioSource", &GrandpaHunt::audioSource),
               engine::Field("jugadorInsideTrigger", &GrandpaHunt::jugadorInsideTrigger),
               engine::Field("fadeDuration", &GrandpaHunt::fadeDuration),
               engine::Field("fadeStartTime", &GrandpaHunt::fadeStartTime),
               engine::Field("startVolume", &GrandpaHunt::startVolume),
               engine::Field("targetVolume", &GrandpaHunt::targetVolume))

}  // namespace noche
