#include "pursuer/EstadoPersecucion.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "player/Agitacion.h"
#include "pursuer/Psicopata.h"
#include "pursuer/VistaPsicopata.h"

namespace noche {

void EstadoPersecucion::Awake() {
    psicopata = engine::RequireComponent<Psicopata>(*this);
    animator = engine::RequireComponent<engine::Animator>(*this);
}

void EstadoPersecucion::OnEnable() {
    if (perseguir) StopCoroutine(perseguir);
    perseguir = StartCoroutine(Perseguir());
}

void EstadoPersecucion::OnDisable() {
    if (perseguir) StopCoroutine(perseguir);
    perseguir = {};
}

engine::Routine EstadoPersecucion::Perseguir() {
    if (!psicopata) co_return;
    psicopata->pedir_voz(1);
    psicopata->inicializar_estado(Psicopata::Modo::Persecucion);
    if (psicopata->agitacion && psicopata->vista_psicopata && psicopata->vista_psicopata->loVe)
        psicopata->agitacion->activada = true;
    psicopata->reaunudar();
    if (animator) animator->SetInteger("Estado", 0);
    psicopata->ColliderModoFantasmaActivado(false);
    // The destination was handed over by whoever started the chase.
    for (;;) {
        // Where the player stands out of its reach (up a ramp's side, over a rail) it waits below them as
        // long as it still has them, instead of searching and starting the chase again the next frame.
        if (psicopata->en_destino() && !psicopata->sigue_al_jugador()) {
            psicopata->activar_estado(psicopata->EstadoAlerta);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

NOCHE_REGISTER(EstadoPersecucion)

}  // namespace noche
