#include "pursuer/EstadoAlerta.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "pursuer/Psicopata.h"

namespace noche {

void EstadoAlerta::Awake() {
    psicopata = engine::RequireComponent<Psicopata>(*this);
    animator = engine::RequireComponent<engine::Animator>(*this);
}

void EstadoAlerta::OnEnable() {
    if (buscar) StopCoroutine(buscar);
    buscar = StartCoroutine(Buscar());
}

void EstadoAlerta::OnDisable() {
    if (buscar) StopCoroutine(buscar);
    buscar = {};
}

engine::Routine EstadoAlerta::Buscar() {
    if (!psicopata) co_return;
    psicopata->pedir_voz(2);
    psicopata->ColliderModoFantasmaActivado(true);
    psicopata->detener();
    // Reaching the player's spot as it strikes must not cut the attack short: its clip plays out (and its
    // knife sounds) whatever state the routines move on to.
    if (animator && !psicopata->atacando) {
        animator->speed = psicopata->velocidadAlerta;
        animator->SetInteger("Estado", 1);
    }
    // The alert factor is both the search animation's speed and the length of the search.
    co_await engine::WaitForSeconds(psicopata->velocidadAlerta * 6.0f);
    psicopata->activar_estado(psicopata->EstadoPatrulla);
}

NOCHE_REGISTER(EstadoAlerta)

}  // namespace noche
