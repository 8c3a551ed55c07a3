/*
 * Taking the garment plays the pick-up sound at its position, when the world has a Sonidos
 * service, and then switches the whole object off.
 */
#include "items/Vestimenta.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Sonidos.h"

namespace noche {

void Vestimenta::accion_general() {
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->agarrar_objeto, transform().position(), 1.0f);
    gameObject().SetActive(false);
}

NOCHE_REGISTER(Vestimenta, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
