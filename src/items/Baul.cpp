/*
 * Offers its action only while a LlaveOxidada is carried; using it plays the opening and sets
 * abierto, which CajaDeMadera reads before it lets itself be taken. Nothing here clears abierto or
 * takes the key out of the wallet.
 */
#include "items/Baul.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Eventos.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/LlaveOxidada.h"

namespace noche {

void Baul::Awake() {
    Elemento::Awake();
    animator = GetComponentInParent<engine::Animator>();
}

void Baul::Update() {
    asignar_accion(LlevaEnMano<LlaveOxidada>(world()) ? Accion::Agarrar : Accion::SinAccion, true);
}

void Baul::accion_general() {
    if (animator) animator->Play("Abrir");
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->baul_abrir, transform().position(), 0.35f);
    // Set as soon as the lid starts to move, so the box does not wait for the animation to end.
    abierto = true;
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::BaulAbierto});
}

NOCHE_REGISTER(Baul, engine::Inherit(Elemento::StaticClassInfo()), engine::Field("abierto", &Baul::abierto))

}  // namespace noche
