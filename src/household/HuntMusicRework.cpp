/*
 * Reads the music's volume each frame and shows one of two objects to match.
 */
#include "household/HuntMusicRework.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace noche {

void HuntMusicRework::Update() {
    if (!audioSource) return;
    const float v = audioSource->volume();
    // Exact on purpose: at 0.5, say, neither object is touched.
    if (v != 1.0f && v != 0.0f) return;
    if (low) low->SetActive(v == 1.0f);
    if (hign) hign->SetActive(v == 0.0f);
}

NOCHE_REGISTER(HuntMusicRework, engine::Field("audioSource", &HuntMusicRework::audioSource),
               engine::Field("low", &HuntMusicRework::low), engine::Field("hign", &HuntMusicRework::hign))

}  // namespace noche
