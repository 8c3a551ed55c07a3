/*
 * Carries the player from the nearer end of a hole to the farther one, with a camera animation and
 * a sound. Awake gathers the player, the pursuer, the rig's animator and the audio source on the
 * Camara object. Update offers the action only within reach, accion_general does the crossing, and
 * a delayed desactivar switches the rig's animator off again.
 */
#include "escape/Pasadiso.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Eventos.h"
#include "game/Camara.h"
#include "game/Sonidos.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace noche {

void Pasadiso::Awake() {
    Elemento::Awake();
    jugador = world().FindObjectOfType<Jugador>(true);
    psicopata = world().FindObjectOfType<Psicopata>(true);
    if (camara) animator_camara = camara->GetComponent<engine::Animator>();
    if (Camara* c = world().FindObjectOfType<Camara>(true))
        audioSource = c->GetComponent<engine::AudioSource>();
}

void Pasadiso::Update() {
    // Reach is measured to this object's own position, not to punto_1 or punto_2, and exactly 2.0
    // units still counts.
    const bool cerca =
        jugador && glm::distance(jugador->transform().position(), transform().position()) <= kAlcance;
    asignar_accion(cerca ? Accion::Agarrar : Accion::SinAccion, true);
}

void Pasadiso::accion_general() {
    // Checked before anything moves, so a crossing never starts without both ends and the camera
    // animation.
    if (!jugador || !punto_1 || !punto_2 || !animator_camara) return;
    const glm::vec3 p = jugador->transform().position();
    // The nearer end is the entrance and a tie goes to punto_1. A player 1 unit from punto_1 and 4
    // from punto_2 enters at punto_1 and comes out at punto_2.
    const bool por_el_1 = glm::distance(p, punto_1->position()) <= glm::distance(p, punto_2->position());
    engine::Transform* entrada = por_el_1 ? punto_1 : punto_2;
    engine::Transform* salida = por_el_1 ? punto_2 : punto_1;

    // Forced: the pursuer heads for the hole even when it was already going somewhere near it.
    if (psicopata && psicopata->persiguiendo) psicopata->nuevo_ruido(entrada, true);

    jugador->lerp(salida, 3.0f);

    // Has to be enabled each time, since desactivar leaves the animator off after a crossing.
    animator_camara->setEnabled(true);
    animator_camara->Rebind();
    animator_camara->Play("Pasar");
    Invoke(&Pasadiso::desactivar, 1.5f);

    // The source belongs to the Camara object, not to this hole, so clip, volume and loop are all
    // set again before each play.
    if (Sonidos* sonidos = servicio<Sonidos>(world()); audioSource && sonidos) {
        audioSource->setClip(sonidos->atravesar_agujero);
        audioSource->setVolume(0.2f);
        audioSource->setLoop(false);
        audioSource->Play();
    }
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::PasadisoAtravesado});
}

void Pasadiso::desactivar() {
    if (!animator_camara) return;
    animator_camara->Rebind();
    animator_camara->setEnabled(false);
}

void Pasadiso::electrocutar() {
    if (jugador) jugador->electrocutar();
}

NOCHE_REGISTER(Pasadiso, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("camara", &Pasadiso::camara).Required(), engine::Field("punto_1", &Pasadiso::punto_1).Required(),
               engine::Field("punto_2", &Pasadiso::punto_2).Required(),
               engine::Field("con_electricidad", &Pasadiso::con_electricidad),
               engine::Operation("desactivar", &Pasadiso::desactivar),
               engine::Operation("electrocutar", &Pasadiso::electrocutar))

}  // namespace noche
