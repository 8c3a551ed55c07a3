/*
 * One class plays two roles: the blowgun in the world is selected and taken, while the instance
 * under the in-hand model is the one that goes into the wallet's arma_en_mano. Taking the first
 * puts the second there, and dropping the first clears it again. Firing needs asignar_dardo
 * beforehand, which sets dardo and cargada together; disparar resets both.
 */
#include "items/Bambu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Dardo.h"
#include "items/Espejo.h"
#include "items/ObjetosEnMano.h"

namespace noche {

Bambu* Bambu::en_mano(engine::World& world) {
    engine::GameObject* m = ObjetosEnMano::modelo(world, ObjetosEnMano::bambu);
    return m ? m->GetComponentInChildren<Bambu>(true) : nullptr;
}

namespace {
// A missing mirror counts as an unbroken one, so a blowgun with no espejo assigned cannot be
// taken.
bool SePuedeTomar(const Espejo* e) {
    return e && e->ya_esta_roto;
}
}  // namespace

void Bambu::Update() {
    // The in-hand one is never in the world to be selected.
    if (this == en_mano(world())) return;
    asignar_accion(SePuedeTomar(espejo) ? Accion::Agarrar : Accion::SinAccion, true);
}

void Bambu::accion_general() {
    if (this == en_mano(world()) || !SePuedeTomar(espejo)) return;
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::bambu), "E_Bambu");
    if (Cartera* cartera = servicio<Cartera>(world())) cartera->arma_en_mano = en_mano(world());
}

void Bambu::accion_secundaria(bool expulsarHaciaAdelante) {
    Cartera* c = servicio<Cartera>(world());
    // Read before the base call, which may empty the hand; afterwards the wallet might no longer
    // tell that this was the object being carried.
    const bool llevado = c && c->objeto_en_mano == this;
    Objeto::accion_secundaria(expulsarHaciaAdelante);
    // The dart stays in the in-hand model, so the blowgun is still loaded when taken again.
    if (llevado && c->arma_en_mano == en_mano(world())) c->arma_en_mano = nullptr;
}

void Bambu::asignar_dardo(Dardo* d) {
    if (!d) return;
    dardo = d;
    // Parented without keeping its world pose, so the dart follows the blowgun from here on.
    d->transform().SetParent(&transform(), false);
    cargada = true;
}

void Bambu::disparar() {
    if (!cargada || !dardo) return;
    Dardo* d = dardo;
    engine::Transform& t = d->transform();
    t.SetParent(&transform(), false);
    // Set while the dart is still a child, so the offset is in the blowgun's own space: 0.15
    // behind its origin along local z. The rotation is matched as well, which makes t.forward()
    // below the direction the blowgun points.
    t.setLocalPosition({0.0f, 0.0f, -0.15f});
    t.setRotation(transform().rotation());
    // Loose from the blowgun before it flies, so the hand no longer carries it along.
    t.SetParent(nullptr, true);
    d->gameObject().SetActive(true);
    d->lanzado();
    if (engine::Rigidbody* cuerpo = d->cuerpo()) {
        dejar_caer(cuerpo);
        cuerpo->AddForce(t.forward() * fuerza, engine::ForceMode::Impulse);
    }
    if (engine::Collider* col = d->colisionador()) col->setIsTrigger(false);

    // Both are cleared, so another disparar returns at the first check until a dart is assigned
    // again.
    dardo = nullptr;
    cargada = false;
    tiempoActualEnElUltimoDisparo = world().time().time();
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->lanzar_dardo, transform().position(), 0.6f);
}

NOCHE_REGISTER(Bambu, engine::Inherit(Arma::StaticClassInfo()), engine::Field("fuerza", &Bambu::fuerza),
               engine::Field("espejo", &Bambu::espejo),
               engine::Operation("asignar_dardo", &Bambu::asignar_dardo))

}  // namespace noche
