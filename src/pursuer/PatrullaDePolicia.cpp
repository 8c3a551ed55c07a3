/*
 * Keeps the siren going as a chain of delayed calls, in which Start books the first Reproducir and
 * each Reproducir books another.
 */
#include "pursuer/PatrullaDePolicia.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace noche {

void PatrullaDePolicia::Start() {
    Invoke(&PatrullaDePolicia::Reproducir, static_cast<float>(world().random().Range(60, 180)));
}

void PatrullaDePolicia::Reproducir() {
    if (patrullaDePolicia) {
        if (patrullaDePolicia->isPlaying()) patrullaDePolicia->Stop();
        patrullaDePolicia->Play();
    }
    // Booked outside the source check, so the chain goes on even with no source set.
    Invoke(&PatrullaDePolicia::Reproducir, static_cast<float>(world().random().Range(180, 240)));
}

NOCHE_REGISTER(PatrullaDePolicia, engine::Field("patrullaDePolicia", &PatrullaDePolicia::patrullaDePolicia).Required(),
               engine::Operation("Reproducir", &PatrullaDePolicia::Reproducir))

}  // namespace noche
