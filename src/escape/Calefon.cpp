/*
 * Offers the break action while the hammer is in hand; using it stops the steam, switches the
 * deadly zone off and announces the stopped heater as an event.
 */
#include "escape/Calefon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/Eventos.h"
#include "items/Cartera.h"
#include "items/Martillo.h"

namespace noche {

void Calefon::Awake() {
    Elemento::Awake();
    // Both parts are found by child position, so reordering the children in the scene breaks the
    // lookup.
    if (engine::Transform* h = transform().GetChild(0))
        vapor = h->gameObject().GetComponent<engine::ParticleSystem>();
    zona_mortal = transform().GetChildObject(1);
}

void Calefon::Update() {
    asignar_accion(LlevaEnMano<Martillo>(world()) ? Accion::Romper : Accion::SinAccion, true);
}

void Calefon::accion_general() {
    if (vapor) {
        vapor->Stop();
        // The steam's hiss, where the scene gives it one, goes with the steam.
        if (auto* silbido = vapor->gameObject().GetComponent<engine::AudioSource>()) silbido->Stop();
    }
    if (zona_mortal) zona_mortal->SetActive(false);
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::CalefonDetenido});
}

// Read from the parts themselves, with no flag of its own. Both must be off, and a missing part
// counts as off.
bool Calefon::detenido() const {
    return (!vapor || !vapor->isPlaying()) && (!zona_mortal || !zona_mortal->activeSelf());
}

NOCHE_REGISTER(Calefon, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
