/*
 * Breaks a surveillance camera by swapping its intact child for the broken one and switching its
 * danger zone off. Awake finds the three by child position, so their order in the scene matters: 0
 * intact, 1 broken, 2 danger zone.
 */
#include "pursuer/CamaraDeVigilancia.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Sonidos.h"

namespace noche {

namespace {
engine::GameObject* Hijo(engine::Transform& t, std::size_t i) {
    engine::Transform* h = t.GetChild(i);
    // A null child is passed on as null, and the methods below test each pointer before using it.
    return h ? &h->gameObject() : nullptr;
}
}  // namespace

void CamaraDeVigilancia::Awake() {
    camara_sana = Hijo(transform(), 0);
    camara_rota = Hijo(transform(), 1);
    zona_peligrosa = Hijo(transform(), 2);
}

void CamaraDeVigilancia::OnEnable() {
    if (camara_rota) camara_rota->SetActive(false);
}

void CamaraDeVigilancia::romper() {
    if (camara_sana) camara_sana->SetActive(false);
    if (camara_rota) camara_rota->SetActive(true);
    if (zona_peligrosa) zona_peligrosa->SetActive(false);
    rota = true;
    // The sound is optional: without a Sonidos instance the break still takes full effect.
    if (Sonidos::sonidos)
        engine::AudioSource::PlayClipAtPoint(world(), Sonidos::sonidos->destruir_camara,
                                             transform().position(), 0.6f);
}

NOCHE_REGISTER(CamaraDeVigilancia, engine::Field("rota", &CamaraDeVigilancia::rota),
               engine::Operation("romper", &CamaraDeVigilancia::romper))

}  // namespace noche
