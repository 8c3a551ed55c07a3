/*
 * Toggles a door, with esta_abierta as the state that the animator and the box collider follow.
 * Opening makes the collider a trigger at once, while closing leaves it a trigger until
 * desactivar_trigger or OnTriggerExit makes it solid. The trigger callbacks keep
 * colisionando_con_jugador, which holds that change back while the player is in the doorway.
 */
#include "escape/Puerta.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "engine/physics/Collider.h"
#include "game/Sonidos.h"
#include "pursuer/Psicopata.h"

namespace noche {

void Puerta::Awake() {
    Elemento::Awake();
    animator = GetComponentInParent<engine::Animator>();
    box_collider = engine::RequireComponent<engine::BoxCollider>(*this);
    psicopata = world().FindObjectOfType<Psicopata>(true);
}

void Puerta::Start() {
    asignar_accion(Accion::Agarrar, true);
    // estado gives only the starting position; abrir and cerrar change esta_abierta and leave
    // estado as it was.
    esta_abierta = estado == Estado::Abierta;
    if (box_collider) box_collider->setIsTrigger(esta_abierta);
}

void Puerta::accion_general() {
    if (esta_abierta)
        cerrar();
    else
        abrir();
}

void Puerta::abrir() {
    // Only a resting pursuer is sent on patrol; in another state it carries on with what it was
    // doing.
    if (iniciarPsicopata && psicopata && psicopata->enReposo())
        psicopata->activar_estado(psicopata->EstadoPatrulla);
    // The animator's parameter uses 1 for open and 0 for closed, the reverse of the Estado enum,
    // where Abierta is 0.
    if (animator) animator->SetInteger("Estado", 1);
    if (box_collider) box_collider->setIsTrigger(true);
    esta_abierta = true;
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->Elegir(s->abrir_puerta), transform().position(),
                                             0.5f);
}

void Puerta::cerrar() {
    if (animator) animator->SetInteger("Estado", 0);
    esta_abierta = false;
    // The collider stays a trigger until the doorway is clear, so the leaf never shuts on the player.
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->cerrar_puerta, transform().position(), 0.5f);
}

void Puerta::desactivar_trigger() {
    // If the player is still inside, nothing happens here and OnTriggerExit finishes the job.
    // esta_abierta is not tested, so this is meant for a door that is closing.
    if (box_collider && !colisionando_con_jugador) box_collider->setIsTrigger(false);
}

void Puerta::OnTriggerStay(engine::Collider& other) {
    // Set on each stay report rather than on entry, so the flag holds for as long as the player
    // remains inside.
    if (other.CompareTag("Jugador")) colisionando_con_jugador = true;
}

void Puerta::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    colisionando_con_jugador = false;
    // Completes a close that had to wait for the player; an open door keeps its trigger.
    if (!esta_abierta && box_collider) box_collider->setIsTrigger(false);
}

NOCHE_REGISTER(Puerta, engine::Inherit(Elemento::StaticClassInfo()), engine::Field("estado", &Puerta::estado),
               engine::Field("iniciarPsicopata", &Puerta::iniciarPsicopata),
               engine::Operation("abrir", &Puerta::abrir), engine::Operation("cerrar", &Puerta::cerrar),
               engine::Operation("desactivar_trigger", &Puerta::desactivar_trigger))

}  // namespace noche
