#include "pursuer/EstadoPersecucion.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "pursuer/Psicopata.h"

namespace noche {

void EstadoPersecucion::Awake() {
    psicopata = GetComponent<Psicopata>();
    animator = GetComponent<engine::Animator>();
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
    // Switching the player's agitation on when seen comes with the agitation effect.
    psicopata->reaunudar();
    if (animator) animator->SetInteger("Estado", 0);
    psicopata->ColliderModoFantasmaActivado(false);
    // The destination was handed over by whoever started the chase.
    for (;;) {
        if (psicopata->en_destino()) {
            psicopata->activar_estado(psicopata->EstadoAlerta);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

NOCHE_REGISTER(EstadoPersecucion)

}  // namespace noche
