/*
 * Fires one loaded shell along the camera's view and acts on the first collider struck according
 * to its tag. Picking the gun up depends on the painting being broken, and records it as both the
 * object and the weapon in hand; accion_secundaria takes back the weapon entry. asignar_cartucho
 * loads and disparar unloads, so each shot needs a new load. Every shot fired emits Disparo with
 * the tag struck.
 */
#include "items/Escopeta.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/AvisoDeDespertar.h"
#include "game/Camara.h"
#include "game/Disparable.h"
#include "game/Eventos.h"
#include "game/Layers.h"
#include "game/Perseguidor.h"
#include "game/Sonidos.h"
#include "game/VidaDelJugador.h"
#include "items/CamaraDeVigilancia.h"
#include "items/Cartera.h"
#include "items/Cuadro.h"
#include "items/DispararRigidbody.h"
#include "items/ObjetosEnMano.h"

namespace noche {

namespace {
// Reach of the shot in world units; anything farther counts as no hit.
constexpr float kAlcance = 100.0f;
}  // namespace

void Escopeta::Awake() {
    Arma::Awake();
    camara_ = world().FindObjectOfType<Camara>(true);
    jugador = world().FindObjectOfType<VidaDelJugador>(true);
    // The shot is played from the camera's own source, so without a camera it is silent.
    audioSource = camara_ ? camara_->GetComponent<engine::AudioSource>() : nullptr;
}

void Escopeta::Start() {
    asignar_accion(Accion::Agarrar, true);
}

void Escopeta::accion_general() {
    // Start offers the pick-up without looking at the painting, so the condition is enforced here.
    if (!cuadro || !cuadro->ya_esta_roto) return;
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::escopeta), "E_Escopeta");
    // The fire button goes by arma_en_mano, which agarrar_objeto does not set.
    if (Cartera* cartera = servicio<Cartera>(world())) cartera->arma_en_mano = this;
}

void Escopeta::accion_secundaria(bool expulsarHaciaAdelante) {
    Cartera* c = servicio<Cartera>(world());
    // Has to be read before the base step, which clears objeto_en_mano when it lets the gun go.
    const bool llevada = c && c->objeto_en_mano == this;
    Objeto::accion_secundaria(expulsarHaciaAdelante);
    if (llevada && c->arma_en_mano == this) c->arma_en_mano = nullptr;
}

void Escopeta::asignar_cartucho() {
    cargada = true;
}

void Escopeta::disparar() {
    if (!cargada) return;
    // Stays "none" if nothing is in reach, the player is dead or there is no camera. The shell is
    // spent and the event emitted all the same.
    std::string golpe = "none";
    auto* fisica = world().GetSubsystem<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    // "RealTimeLight" holds the elements that offer nothing right now; they still stop the shot.
    if (camara_ && fisica && !(jugador && jugador->esta_muerto()) &&
        fisica->Raycast(camara_->transform().position(), camara_->transform().forward(), hit, kAlcance,
                        mascara::Hueso | mascara::Elemento | mascara::RealTimeLight) &&
        hit.collider) {
        engine::GameObject& g = hit.collider->gameObject();
        golpe = g.tag();
        const engine::Transform& cam = camara_->transform();
        if (g.CompareTag("Hueso")) {
            // The pursuer goes limp before the pull below, since a spring cannot move a body that
            // is still kinematic.
            if (psicopata) psicopata->ragdoll(true);
            // The impact point stands in for the bone's position: a hit 6 units away aims the pull
            // at 7.5, unless a wall is nearer.
            if (auto* d = g.GetComponentInParent<DispararRigidbody>())
                d->disparar(cam.position(), cam.forward(), 1.5f, hit.point);
            if (auto* aviso = world().FindObjectOfType<AvisoDeDespertar>(true)) aviso->Activar();
        } else if (g.CompareTag("Gancho")) {
            if (auto* blanco = g.GetComponentInParent<Disparable>()) blanco->recibir_disparo();
        } else if (g.CompareTag("CamaraDeVigilancia")) {
            if (auto* cv = g.GetComponentInParent<CamaraDeVigilancia>()) cv->romper();
        }
    }
    if (Sonidos* sonidos = servicio<Sonidos>(world()); audioSource && sonidos) {
        audioSource->setClip(sonidos->escopeta_disparo);
        audioSource->setVolume(0.4f);
        audioSource->Play();
    }
    ObjetosEnMano::reproducir(ObjetosEnMano::modelo(world(), ObjetosEnMano::escopeta), "D_Escopeta");
    cargada = false;
    world().events().Emit(Disparo{ArmaDisparada::Escopeta, golpe});
}

NOCHE_REGISTER(Escopeta, engine::Inherit(Arma::StaticClassInfo()),
               engine::Field("cuadro", &Escopeta::cuadro).Required(),
               engine::Operation("asignar_cartucho", &Escopeta::asignar_cartucho))

}  // namespace noche
