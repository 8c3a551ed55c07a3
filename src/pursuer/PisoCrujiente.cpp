/*
 * Reacts to a collider tagged Jugador entering the board's trigger, provided the game state exists
 * and has pisosCrujen on. The pursuer hears of a noise at the board, while the creak plays at the
 * position the player gives for the chase.
 */
#include "pursuer/PisoCrujiente.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/EstadoJuego.h"
#include "game/Sonidos.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace noche {

void PisoCrujiente::Awake() {
    psicopata = world().FindObjectOfType<Psicopata>(true);
    jugador = world().FindObjectOfType<Jugador>(true);
}

void PisoCrujiente::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    if (EstadoJuego* estadoJuego = servicio<EstadoJuego>(world()); !estadoJuego || !estadoJuego->pisosCrujen)
        return;
    // Not forced, so a pursuer already headed within its stopping distance of this board ignores
    // it.
    if (psicopata) psicopata->nuevo_ruido(&transform(), false);
    if (Sonidos* sonidos = servicio<Sonidos>(world()); sonidos && jugador)
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->Elegir(sonidos->piso_cruje),
                                             jugador->posicion_para_la_persecucion(), 0.4f);
}

NOCHE_REGISTER(PisoCrujiente)

}  // namespace noche
