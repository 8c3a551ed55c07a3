/*
 * Follows a dart from the shot until it is picked up again. lanzado arms two flags:
 * dardo_disparado makes collisions count, and disparo_sin_informar says the shot still has to be
 * reported. OnCollisionEnter then records the first thing struck, or ends the flight by fixing the
 * dart to a bone. The report goes out through informar, which clears its flag, on whichever comes
 * first of a bone hit, lying still, the time limit or the pick-up.
 */
#include "items/Dardo.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Eventos.h"
#include "game/AvisoDeDespertar.h"
#include "game/Sonidos.h"
#include "items/Bambu.h"
#include "items/Cartera.h"
#include "items/Hueso.h"

namespace noche {

namespace {
// Below this speed a dart that struck something is taken to lie still.
constexpr float kQuieto = 0.05f;
// A dart that struck nothing (out of the house) is logged after this long.
constexpr float kSinGolpe = 10.0f;
}  // namespace

void Dardo::Awake() {
    Objeto::Awake();
    colider = GetComponent<engine::BoxCollider>();
}

// Returns the weapon in hand only if it is a Bambu with nothing loaded. A null result withdraws
// the dart's action in Update and makes accion_general do nothing.
Bambu* Dardo::cerbatana_descargada() {
    Cartera* c = servicio<Cartera>(world());
    auto* b = c ? dynamic_cast<Bambu*>(c->arma_en_mano) : nullptr;
    return b && !b->cargada ? b : nullptr;
}

void Dardo::Update() {
    asignar_accion(cerbatana_descargada() ? Accion::Agarrar : Accion::SinAccion, true);
    if (!disparo_sin_informar) return;
    // Low speed counts only after a first hit is recorded. Otherwise the time limit decides: a
    // dart fired at 12 s is reported once the clock passes 22 s, even if it is still moving.
    if (!primer_golpe.empty() && cuerpo() && glm::length(cuerpo()->velocity()) < kQuieto)
        informar(primer_golpe);
    else if (world().time().time() - tiempo_del_disparo > kSinGolpe)
        informar(primer_golpe.empty() ? "none" : primer_golpe);
}

void Dardo::accion_general() {
    Bambu* enMano = cerbatana_descargada();
    if (!enMano) return;
    // A pending shot is reported before the dart is reloaded, because the next lanzado clears
    // primer_golpe and restarts the clock.
    if (disparo_sin_informar) informar(primer_golpe.empty() ? "none" : primer_golpe);
    (bambu ? bambu : enMano)->asignar_dardo(this);
    dardo_disparado = false;
    gameObject().SetActive(false);
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->agarrar_objeto, transform().position(), 1.0f);
}

void Dardo::lanzado() {
    dardo_disparado = true;
    disparo_sin_informar = true;
    primer_golpe.clear();
    tiempo_del_disparo = world().time().time();
}

void Dardo::informar(const std::string& golpe) {
    disparo_sin_informar = false;
    world().events().Emit(Disparo{ArmaDisparada::Bambu, golpe});
}

void Dardo::OnCollisionEnter(const engine::Collision& c) {
    if (!dardo_disparado || !c.gameObject) return;
    engine::GameObject& otro = *c.gameObject;
    if (!otro.CompareTag("Hueso")) {
        // A bounce keeps the dart live: rolling on into a bone still counts.
        if (engine::Rigidbody* r = cuerpo()) r->setVelocity(r->velocity() * 0.2f);
        // Later bounces do not replace the first tag: a wall followed by the floor is reported as
        // the wall.
        if (primer_golpe.empty()) primer_golpe = otro.tag();
        return;
    }
    if (Hueso* h = otro.GetComponentInParent<Hueso>()) h->aplicar_fuerza(transform().forward());
    // Kinematic and without gravity, the dart stops being moved by physics and can follow the bone
    // it is parented to below.
    if (engine::Rigidbody* r = cuerpo()) {
        r->setIsKinematic(true);
        r->setUseGravity(false);
    }
    if (colider) colider->setIsTrigger(true);
    transform().SetParent(&otro.transform(), true);
    if (auto* aviso = world().FindObjectOfType<AvisoDeDespertar>(true)) aviso->Activar();
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->cortar, transform().position(), 0.3f);
    // A dart that was already reported, for instance after lying still, can still stick in a bone
    // but is not reported twice.
    if (disparo_sin_informar) informar("Hueso");
}

NOCHE_REGISTER(Dardo, engine::Inherit(Objeto::StaticClassInfo()), engine::Field("bambu", &Dardo::bambu).Required())

}  // namespace noche
