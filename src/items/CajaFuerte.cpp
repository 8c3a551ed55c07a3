/*
 * Keeps the safe out of reach until the mirror is broken and a Codigo is carried, and closes it to
 * selection again once opened. Update works out that condition each frame and applies it to both
 * the action and the collider, so the two agree. Opening sets abierta, which makes the condition
 * false from the next Update on.
 */
#include "items/CajaFuerte.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Eventos.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Codigo.h"
#include "items/Espejo.h"

namespace noche {

void CajaFuerte::Awake() {
    Elemento::Awake();
    animator = GetComponentInParent<engine::Animator>();
    coll = GetComponent<engine::Collider>();
}

void CajaFuerte::Update() {
    // While the mirror still covers it the safe must not even catch the selection ray.
    const bool puede = espejo && espejo->ya_esta_roto && !abierta && LlevaEnMano<Codigo>(world());
    asignar_accion(puede ? Accion::Agarrar : Accion::SinAccion, true);
    // Follows the condition both ways: putting the note down switches the collider off again.
    if (coll) coll->setEnabled(puede);
}

void CajaFuerte::accion_general() {
    if (!espejo || !espejo->ya_esta_roto) return;
    abierta = true;
    if (animator) animator->Play("Abrir");
    // Done at once instead of waiting for the next Update, so the opened safe stops blocking the
    // ray straight away.
    if (coll) coll->setEnabled(false);
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->abrir_puerta_de_metal, transform().position(),
                                             0.2f);
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::CajaFuerteAbierta});
}

NOCHE_REGISTER(CajaFuerte, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("espejo", &CajaFuerte::espejo).Required(),
               engine::Field("abierta", &CajaFuerte::abierta))

}  // namespace noche
