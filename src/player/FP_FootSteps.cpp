/*
 * Plays step clips chosen by the surface tag that the controller on the same object reports. Each
 * surface's clip order is also its memory: a played clip is swapped into slot 0, which the next
 * draw skips. Without a controller, found on enable, both play calls stay silent.
 */
#include "player/FP_FootSteps.h"

#include <utility>

#include "engine/core/World.h"
#include "player/FP_Controller.h"

namespace noche {

namespace {
void PlayOn(engine::AudioSource* source, engine::AudioClip* clip) {
    if (!source || !clip) return;
    source->setClip(clip);
    source->Play();
}
}  // namespace

void FP_FootSteps::OnEnable() {
    if (!playerController) playerController = GetComponent<FP_Controller>();
}

void FP_FootSteps::PlayFootstepSounds(engine::AudioSource* audioSource) {
    if (!playerController) return;
    for (Footsteps& f : footsteps) {
        if (f.SurfaceTag != playerController->SurfaceTag()) continue;
        auto& clips = f.stepSounds;
        const int n = static_cast<int>(clips.size());
        if (n == 0) continue;
        // The draw skips slot 0, where the clip just played waits out one step. With a single clip
        // there is nothing else to draw: it plays every time.
        if (n == 1) {
            randomStep = 0;
            PlayOn(audioSource, clips[0]);
            continue;
        }
        // The result is used as an index, so it must stay below n. With clips A, B, C and a draw
        // of 2, C plays, the list becomes C, B, A, and the next draw picks B or A.
        randomStep = world().random().Range(1, n);
        engine::AudioClip* played = clips[static_cast<std::size_t>(randomStep)];
        PlayOn(audioSource, played);
        std::swap(clips[static_cast<std::size_t>(randomStep)], clips[0]);
    }
}

void FP_FootSteps::ResetFootstepSounds(engine::AudioSource* audioSource) {
    if (!playerController) return;
    // The order is left alone here, so the next step still avoids slot 0.
    for (const Footsteps& f : footsteps)
        if (f.SurfaceTag == playerController->SurfaceTag() && !f.stepSounds.empty())
            PlayOn(audioSource, f.stepSounds[0]);
}

NOCHE_REGISTER(FP_FootSteps, engine::Field("jumpSound", &FP_FootSteps::jumpSound),
               engine::Field("landSound", &FP_FootSteps::landSound),
               engine::Field("footsteps", &FP_FootSteps::footsteps))

}  // namespace noche
