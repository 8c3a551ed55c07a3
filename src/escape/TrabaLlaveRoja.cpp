/*
 * Opens the red padlock by playing an animation on the Animator found through its parents, then
 * counts the lock. Update offers the grab only with the red key in hand, and accion_general checks
 * that again.
 */
#include "escape/TrabaLlaveRoja.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "escape/PuertaFinal.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/LlaveRoja.h"

namespace noche {

void TrabaLlaveRoja::Awake() {
    Elemento::Awake();
    animator = GetComponentInParent<engine::Animator>();
}

void TrabaLlaveRoja::Update() {
    asignar_accion(!abierto && LlevaEnMano<LlaveRoja>(world()) ? Accion::Agarrar : Accion::SinAccion, true);
}

void TrabaLlaveRoja::accion_general() {
    if (abierto || !LlevaEnMano<LlaveRoja>(world())) return;
    if (animator) animator->Play("Abrir");
    // Blocks later uses, so the lock is counted once even when there is no animator to play.
    abierto = true;
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->desbloquear_candado, transform().position(), 0.35f);
    contar_traba(world(), "candadoRojo");
}

NOCHE_REGISTER(TrabaLlaveRoja, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
