/*
 * Hands the object's rigidbody to dejar_caer when a collider tagged Jugador enters the trigger,
 * then treats the next collision as the landing. The flag en_el_aire links the two callbacks: the
 * entry sets it, and the landing reports one noise and clears it.
 */
#include "pursuer/Inestable.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Layers.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"
#include "pursuer/Psicopata.h"

namespace noche {

void Inestable::Awake() {
    psicopata = world().FindObjectOfType<Psicopata>(true);
    rb = GetComponent<engine::Rigidbody>();
}

void Inestable::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    dejar_caer(rb);
    en_el_aire = true;
    // On its way down it passes through the player.
    gameObject().setLayer(capa::Fantasma);
    caido = true;
}

void Inestable::OnCollisionEnter(const engine::Collision&) {
    // Contacts made while the object still stands in its place are not landings and make no noise.
    if (!en_el_aire) return;
    if (psicopata) psicopata->nuevo_ruido(&transform(), false);
    en_el_aire = false;
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->Elegir(sonidos->caida_objeto),
                                             transform().position(), 0.75f);
}

NOCHE_REGISTER(Inestable, engine::Field("caido", &Inestable::caido))

}  // namespace noche
