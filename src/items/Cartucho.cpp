/*
 * Replaces the usual pick-up entirely: Objeto's accion_general is not called, so the wallet is
 * only read, to find the shotgun to load.
 */
#include "items/Cartucho.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Escopeta.h"

namespace noche {

void Cartucho::accion_general() {
    // Refused while holding the blowgun, nothing, or a shotgun that is already loaded.
    Cartera* c = servicio<Cartera>(world());
    // The cast gives null for an empty slot and for any other weapon alike, so one test refuses
    // both and leaves the shell in place.
    auto* escopeta = c ? dynamic_cast<Escopeta*>(c->arma_en_mano) : nullptr;
    if (!escopeta || escopeta->cargada) return;
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->escopeta_recarga, transform().position(),
                                             0.5f);
    escopeta->asignar_cartucho();
    gameObject().SetActive(false);
}

NOCHE_REGISTER(Cartucho, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
