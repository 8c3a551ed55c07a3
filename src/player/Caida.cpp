/*
 * Breaking the floor disables its collider, marks the player as in the air, sends the pursuer a
 * noise and schedules the collider's return. The trigger and the registered operation both lead to
 * romper_suelo, which relies on Awake having looked up player and pursuer.
 */
#include "player/Caida.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Perseguidor.h"
#include "game/Sonidos.h"
#include "player/Jugador.h"

namespace noche {

void Caida::Awake() {
    psicopata = world().FindObjectOfType<Perseguidor>(true);
    jugador = world().FindObjectOfType<Jugador>(true);
}

void Caida::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Jugador")) romper_suelo();
}

void Caida::romper_suelo() {
    // The pieces fall once; later breaks only open the floor again.
    if (!ya_roto && trozos_suelo) trozos_suelo->Play("Caer");
    // Set after the test above, which needs the old value; it is not cleared again, so roto()
    // stays true once the floor is solid.
    ya_roto = true;
    if (suelo) suelo->setEnabled(false);
    if (jugador) jugador->asignar_en_el_aire(true);
    // The noise is placed at caida_lugar, while the crash sound plays at this object's own
    // position.
    if (psicopata && caida_lugar) psicopata->nuevo_ruido(caida_lugar, false);
    if (trozo_techo) trozo_techo->SetActive(false);
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->suelo_derrumbe, transform().position(), 0.7f);
    Invoke(&Caida::reactivar_suelo, 3.0f);
}

void Caida::reactivar_suelo() {
    // Only the collider comes back after the 3 seconds; trozo_techo stays hidden.
    if (suelo) suelo->setEnabled(true);
}

NOCHE_REGISTER(Caida, engine::Field("suelo", &Caida::suelo).Required(),
               engine::Field("trozo_techo", &Caida::trozo_techo).Required(),
               engine::Field("caida_lugar", &Caida::caida_lugar).Required(),
               engine::Field("trozos_suelo", &Caida::trozos_suelo).Required(),
               engine::Operation("romper_suelo", &Caida::romper_suelo),
               engine::Operation("reactivar_suelo", &Caida::reactivar_suelo))

}  // namespace noche
