/*
 * Opens the blue padlock when the player acts with its key in hand. Update only decides which
 * action is shown, so accion_general tests the key again and then drops both bodies, counts the
 * lock and schedules the object's removal.
 */
#include "escape/TrabaLlaveAzul.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "escape/PuertaFinal.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/LlaveAzul.h"

namespace noche {

void TrabaLlaveAzul::Awake() {
    Elemento::Awake();
    rb = GetComponent<engine::Rigidbody>();
}

void TrabaLlaveAzul::Update() {
    asignar_accion(!abierto && LlevaEnMano<LlaveAzul>(world()) ? Accion::Agarrar : Accion::SinAccion, true);
}

void TrabaLlaveAzul::accion_general() {
    if (abierto || !LlevaEnMano<LlaveAzul>(world())) return;
    dejar_caer(candado);
    dejar_caer(rb);
    // Set before the delayed removal, because the object stays active and usable until then and a
    // second use would count the lock twice.
    abierto = true;
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->desbloquear_candado, transform().position(), 0.35f);
    contar_traba(world(), "candadoAzul");
    // The lock has already been counted, so the door does not wait for this delay of 3.
    Invoke(&TrabaLlaveAzul::desactivar, 3.0f);
}

void TrabaLlaveAzul::desactivar() {
    gameObject().SetActive(false);
}

NOCHE_REGISTER(TrabaLlaveAzul, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("candado", &TrabaLlaveAzul::candado).Required(),
               engine::Operation("desactivar", &TrabaLlaveAzul::desactivar))

}  // namespace noche
