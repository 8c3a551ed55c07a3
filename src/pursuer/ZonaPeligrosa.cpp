#include "pursuer/ZonaPeligrosa.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Sonidos.h"
#include "items/CamaraDeVigilancia.h"
#include "pursuer/Psicopata.h"

namespace noche {

void ZonaPeligrosa::Awake() {
    psicopata = world().FindObjectOfType<Psicopata>(true);
    if (!camara) camara = GetComponentInParent<CamaraDeVigilancia>();
}

void ZonaPeligrosa::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador") || (camara && camara->rota)) return;
    if (psicopata) psicopata->nuevo_ruido(&other.transform(), false);
    const float ahora = world().time().time();
    if (Sonidos* sonidos = servicio<Sonidos>(world()); ahora - ultimaReproduccion > 0.5f && sonidos && camara)
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->camara_beep_beep,
                                             camara->transform().position(), 0.15f);
    ultimaReproduccion = ahora;
}

NOCHE_REGISTER(ZonaPeligrosa, engine::Field("camara", &ZonaPeligrosa::camara))

}  // namespace noche
