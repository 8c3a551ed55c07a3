#include "pursuer/Musica.h"

#include "engine/core/World.h"

namespace noche {

void Musica::DesvanecerMusica() {
    StartCoroutine(Desvanecer());
}

engine::Routine Musica::Desvanecer() {
    const float velocidad = 0.5f;
    // The source keeps playing at volume 0: nothing here restarts the music, so nothing stops it.
    while (fuente && fuente->volume() > 0.0f) {
        fuente->setVolume(fuente->volume() - velocidad * world().time().deltaTime());
        co_await engine::NextFrame{};
    }
}

NOCHE_REGISTER(Musica, engine::Field("fuente", &Musica::fuente).Required(),
               engine::Operation("DesvanecerMusica", &Musica::DesvanecerMusica))

}  // namespace noche
