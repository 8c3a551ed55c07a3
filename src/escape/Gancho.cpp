/*
 * A shot drops the hook, counts the lock "soga" at the exit door and hides the object three
 * seconds later.
 */
#include "escape/Gancho.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "escape/PuertaFinal.h"
#include "game/Piezas.h"

namespace noche {

void Gancho::Awake() {
    rb = GetComponent<engine::Rigidbody>();
}

void Gancho::destruir() {
    // Later hits must not count again: PuertaFinal compares for equality, so one extra would
    // overshoot its target.
    if (esta_roto) return;
    dejar_caer(rb);
    esta_roto = true;
    contar_traba(world(), "soga");
    Invoke(&Gancho::desactivar, 3.0f);
}

void Gancho::desactivar() {
    gameObject().SetActive(false);
}

NOCHE_REGISTER(Gancho, engine::Operation("destruir", &Gancho::destruir),
               engine::Operation("desactivar", &Gancho::desactivar))

}  // namespace noche
