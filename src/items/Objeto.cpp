/*
 * Moves an object between the world and the player's hand and handles its landing. Taking it
 * points the Cartera at it and deactivates its game object; letting go reverses both, places it at
 * the camera and sets arrojado. That flag arms colision, which alerts the pursuer and plays a
 * sound on the first floor or stair contact. In water, OnTriggerStay eases the object to the
 * water's height and schedules asentar to freeze it.
 */
#include "items/Objeto.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Camara.h"
#include "game/Eventos.h"
#include "game/Perseguidor.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/ObjetosEnMano.h"

#include <glm/common.hpp>

namespace noche {

void Objeto::Awake() {
    Elemento::Awake();
    psicopata = world().FindObjectOfType<Perseguidor>(true);
    camara = world().FindObjectOfType<Camara>(true);
    rb = GetComponent<engine::Rigidbody>();
    asignar_accion(Accion::Agarrar, true);
}

void Objeto::accion_general() {
    Cartera* c = servicio<Cartera>(world());
    // Dropping clears objeto_en_mano and empties the hands, so it has to finish before
    // agarrar_objeto claims them.
    if (c && c->contiene_algo())
        if (Elemento* llevado = c->obtener_contenido()) llevado->accion_secundaria(false);
    agarrar_objeto();
}

void Objeto::agarrar_objeto() {
    // Ends any flight still marked as open, such as that of an object that never reached a floor.
    arrojado = false;
    if (Cartera* cartera = servicio<Cartera>(world())) cartera->objeto_en_mano = this;
    gameObject().SetActive(false);
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->agarrar_objeto, transform().position(), 1.0f);
    world().events().Emit(ObjetoTomado{gameObject().name(), typeName()});
}

void Objeto::accion_secundaria(bool expulsarHaciaAdelante) {
    Cartera* c = servicio<Cartera>(world());
    // Only the object in hand reacts, so a call on one lying in the world changes nothing.
    if (!c || !c->contiene_objeto() || c->objeto_en_mano != this) return;
    // Without a camera there is no release point or direction, so the object stays in hand.
    if (!camara) return;
    const engine::Transform& cam = camara->transform();
    // A throw starts 0.1 below the camera at speed 5 along the view. A drop starts 0.3 below it at
    // speed 1 towards the camera's own down, which tilts with the view.
    if (expulsarHaciaAdelante)
        soltar_objeto({0.0f, -0.1f, 0.0f}, cam.forward(), 5.0f);
    else
        soltar_objeto({0.0f, -0.3f, 0.0f}, -cam.up(), 1.0f);
}

void Objeto::soltar_objeto(glm::vec3 desfaseDeLaCamara, glm::vec3 direccion, float fuerza) {
    if (Cartera* cartera = servicio<Cartera>(world())) cartera->objeto_en_mano = nullptr;
    ObjetosEnMano::vaciar_manos(world());
    gameObject().SetActive(true);
    if (camara) transform().setPosition(camara->transform().position() + desfaseDeLaCamara);
    if (rb) {
        dejar_caer(rb);
        rb->setVelocity(direccion * fuerza);
        engine::Random& r = world().random();
        // Whole turns per second between -3 and 2 on each axis.
        rb->setAngularVelocity({static_cast<float>(r.Range(-3, 3)), static_cast<float>(r.Range(-3, 3)),
                                static_cast<float>(r.Range(-3, 3))});
    }
    arrojado = true;
    // The second value tells a throw from a drop: 5 is above 1, while a drop's 1 is not.
    world().events().Emit(ObjetoSoltado{gameObject().name(), fuerza > 1.0f});
}

void Objeto::OnCollisionEnter(const engine::Collision& c) {
    colision(c);
}

void Objeto::colision(const engine::Collision& c) {
    if (!arrojado || !c.gameObject) return;
    const engine::GameObject& otro = *c.gameObject;
    Sonidos* s = servicio<Sonidos>(world());
    if (otro.CompareTag("Agua")) {
        if (s) engine::AudioSource::PlayClipAtPoint(world(), s->caida_al_agua, transform().position(), 0.2f);
        // arrojado stays set after a splash, so reaching a floor later still counts as the
        // landing.
        return;
    }
    // Floors are boards ("Piso") or tiles ("Baldosa"); both take a fall the same way.
    if (!otro.CompareTag("Piso") && !otro.CompareTag("Baldosa") && !otro.CompareTag("Escalera")) return;
    // A light object lands without alerting the pursuer or making a sound, and enVuelo stays true
    // until it is picked up.
    if (liviano) return;
    if (psicopata) psicopata->nuevo_ruido(&transform(), false);
    // Cleared at the first landing so that further bounces neither alert nor sound again. The
    // pursuer is told before the check on s, so a lack of sounds does not hide the noise from it.
    arrojado = false;
    if (!s) return;
    if (sonidoAlCaer == SonidoAlCaer::Vidrio)
        engine::AudioSource::PlayClipAtPoint(world(), s->caida_botella, transform().position(), 0.225f);
    else
        engine::AudioSource::PlayClipAtPoint(world(), s->Elegir(s->caida_objeto), transform().position(),
                                             0.75f);
}

void Objeto::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Agua")) return;
    // One pending settle is enough: the first one already fires 0.5 s after entering.
    if (rb && !rb->isKinematic() && !IsInvoking(&Objeto::asentar)) Invoke(&Objeto::asentar, 0.5f);
    glm::vec3 p = transform().position();
    // Each call closes a deltaTime share of the gap: at 0.02 s a gap of 1 shrinks to 0.98, so the
    // object drifts to the water's height instead of jumping.
    p.y = glm::mix(p.y, other.transform().position().y, world().time().deltaTime());
    transform().setPosition(p);
}

void Objeto::asentar() {
    // The call comes half a second late, and the player may have taken the object out of the water
    // by then; it must not be frozen in hand.
    if (Cartera* cartera = servicio<Cartera>(world()); cartera && cartera->objeto_en_mano == this) return;
    if (!rb) return;
    rb->setIsKinematic(true);
    rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    rb->setUseGravity(false);
}

NOCHE_REGISTER(Objeto, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("liviano", &Objeto::liviano),
               engine::Field("sonidoAlCaer", &Objeto::sonidoAlCaer),
               engine::Operation("agarrar_objeto", &Objeto::agarrar_objeto),
               engine::Operation("asentar", &Objeto::asentar))

}  // namespace noche
