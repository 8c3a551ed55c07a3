#include "pursuer/EstadoPatrulla.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "pursuer/EstadoAlerta.h"
#include "pursuer/Psicopata.h"

namespace noche {

void EstadoPatrulla::Awake() {
    psicopata = engine::RequireComponent<Psicopata>(*this);
    animator = engine::RequireComponent<engine::Animator>(*this);
}

void EstadoPatrulla::OnEnable() {
    if (patrullar) StopCoroutine(patrullar);
    patrullar = StartCoroutine(Patrullar());
}

void EstadoPatrulla::OnDisable() {
    if (patrullar) StopCoroutine(patrullar);
    patrullar = {};
}

engine::Routine EstadoPatrulla::Patrullar() {
    if (!psicopata) co_return;
    psicopata->inicializar_estado(Psicopata::Modo::Patrulla);
    psicopata->pedir_voz(0);
    psicopata->reaunudar();
    if (animator) animator->SetInteger("Estado", 0);
    psicopata->ColliderModoFantasmaActivado(false);
    actualizar_destino();
    // Only loops when the destination was refused (held after an attack) or is already reached.
    while (psicopata->en_destino()) {
        actualizar_destino();
        co_await engine::NextFrame{};
    }
    for (;;) {
        if (psicopata->en_destino()) {
            psicopata->activar_estado(psicopata->EstadoAlerta);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void EstadoPatrulla::actualizar_destino() {
    const int n = static_cast<int>(puntos_de_camino.size());
    // Fewer than two waypoints leave nothing to draw from; such a house is not built.
    if (n < 2 || !psicopata) return;
    const int i = world().random().Range(1, n);
    destino_actual = puntos_de_camino[static_cast<std::size_t>(i)];
    if (destino_actual)
        psicopata->actualizar_destino(destino_actual->position(), Psicopata::PersiguiendoA::PuntoDeDestino);
    // The waypoint just chosen waits at index 0, so it is never drawn twice in a row.
    puntos_de_camino[static_cast<std::size_t>(i)] = puntos_de_camino[0];
    puntos_de_camino[0] = destino_actual;
}

NOCHE_REGISTER(EstadoPatrulla,
               engine::Field("puntos_de_camino", &EstadoPatrulla::puntos_de_camino).Required())

}  // namespace noche
