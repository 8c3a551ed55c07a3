/*
 * Lets the player pull a nail while the pincers are in hand. Update offers or withdraws the grab
 * every frame, and accion_general repeats the same test before it lets go. The nails share the
 * counter on the TrabaMadera found in Awake, and the one that brings it to 2 drops the plank.
 */
#include "escape/TrabaClavo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "escape/PuertaFinal.h"
#include "escape/TrabaMadera.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Tenaza.h"

namespace noche {

void TrabaClavo::Awake() {
    Elemento::Awake();
    trabaMadera = world().FindObjectOfType<TrabaMadera>(true);
    rb = GetComponent<engine::Rigidbody>();
}

void TrabaClavo::Update() {
    asignar_accion(!caido && LlevaEnMano<Tenaza>(world()) ? Accion::Agarrar : Accion::SinAccion, true);
}

void TrabaClavo::accion_general() {
    if (caido || !LlevaEnMano<Tenaza>(world())) return;
    dejar_caer(rb);
    if (rb) rb->setVelocity({0.0f, 0.0f, -0.5f});
    // From here on the guard above returns early, so one nail adds only one to clavosSacados.
    caido = true;
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->quitando_clavo, transform().position(), 0.3f);
    // The two nails together are one lock: the plank counts it when it drops.
    if (trabaMadera && ++trabaMadera->clavosSacados == 2) trabaMadera->Caer();
}

NOCHE_REGISTER(TrabaClavo, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
