/*
 * Plays a footstep by matching the surface tag the pursuer reports against the footstep records,
 * then drawing a clip at random from the matching record.
 */
#include "pursuer/Pasos.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "pursuer/Psicopata.h"

namespace noche {

void Pasos::OnEnable() {
    if (!psicopata) psicopata = GetComponent<Psicopata>();
}

void Pasos::PlayFootstepSounds(engine::AudioSource* source) {
    if (!psicopata) return;
    const std::string superficie = psicopata->SuperficieTag();
    for (Footsteps& f : footsteps) {
        if (f.SurfaceTag != superficie) continue;
        auto& clips = f.stepSounds;
        const int n = static_cast<int>(clips.size());
        // Slot 0 holds the clip just played; with fewer than two there is nothing else to draw.
        if (n < 2) continue;
        // The draw has to land in 1 to n - 1, so with four clips it picks slot 1, 2 or 3.
        randomStep = world().random().Range(1, n);
        if (source) {
            source->setClip(clips[static_cast<std::size_t>(randomStep)]);
            source->Play();
        }
        // The swap happens even without a source, when nothing was heard.
        std::swap(clips[static_cast<std::size_t>(randomStep)], clips[0]);
    }
}

NOCHE_REGISTER(Pasos, engine::Field("jumpSound", &Pasos::jumpSound),
               engine::Field("landSound", &Pasos::landSound), engine::Field("footsteps", &Pasos::footsteps).Required())

}  // namespace noche
