/*
 * Swaps the whole camera for the broken one, switches its danger zone off and gives a short burst
 * of particles. The player's action and direct calls both end in romper, which sets rota so that
 * Update stops offering the break. The particles are then stopped by a delayed call.
 */
#include "items/CamaraDeVigilancia.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/Eventos.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Martillo.h"

namespace noche {

void CamaraDeVigilancia::Awake() {
    Elemento::Awake();
    // The order of the children in the scene matters: 0 is the whole model, 1 the broken one, 2
    // the danger zone. Reordering them swaps their roles without any error here.
    camara_sana = transform().GetChildObject(0);
    camara_rota = transform().GetChildObject(1);
    zona_peligrosa = transform().GetChildObject(2);
}

void CamaraDeVigilancia::OnEnable() {
    // Relies on Awake having found the children first.
    if (camara_rota) camara_rota->SetActive(false);
}

void CamaraDeVigilancia::Update() {
    asignar_accion(!rota && LlevaEnMano<Martillo>(world()) ? Accion::Romper : Accion::SinAccion, true);
}

void CamaraDeVigilancia::romper() {
    if (camara_sana) camara_sana->SetActive(false);
    if (camara_rota) camara_rota->SetActive(true);
    if (zona_peligrosa) zona_peligrosa->SetActive(false);
    rota = true;
    if (particulas) {
        particulas->gameObject().SetActive(true);
        particulas->Play();
        // The burst lasts 0.8 before detener_particulas stops it; the particle object itself stays
        // active.
        Invoke(&CamaraDeVigilancia::detener_particulas, 0.8f);
    }
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->destruir_camara, transform().position(), 0.6f);
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::CamaraRota});
}

void CamaraDeVigilancia::detener_particulas() {
    if (particulas) particulas->Stop();
}

NOCHE_REGISTER(CamaraDeVigilancia, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("rota", &CamaraDeVigilancia::rota),
               engine::Field("particulas", &CamaraDeVigilancia::particulas).Required(),
               engine::Operation("romper", &CamaraDeVigilancia::romper),
               engine::Operation("detener_particulas", &CamaraDeVigilancia::detener_particulas))

}  // namespace noche
