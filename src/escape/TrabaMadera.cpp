/*
 * Drops the plank, plays its breaking sound and counts the lock.
 */
#include "escape/TrabaMadera.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "escape/PuertaFinal.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"

namespace noche {

void TrabaMadera::Awake() {
    rb = GetComponent<engine::Rigidbody>();
}

// Keeps no flag of its own: each call counts the lock again. The nails call it only when their
// shared counter is exactly 2.
void TrabaMadera::Caer() {
    dejar_caer(rb);
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->madera_rompiendose, transform().position(), 0.5f);
    contar_traba(world(), "madera");
}

NOCHE_REGISTER(TrabaMadera, engine::Operation("Caer", &TrabaMadera::Caer))

}  // namespace noche
