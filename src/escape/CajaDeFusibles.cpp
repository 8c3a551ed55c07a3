/*
 * Offers the cut action while its conditions hold, and on use plays the animation, tells the lock
 * and sounds the cut. The same test drives both the offer and the action.
 */
#include "escape/CajaDeFusibles.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "escape/TrabaElectricidad.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Pinza.h"
#include "pursuer/Inestable.h"

namespace noche {

void CajaDeFusibles::Awake() {
    Elemento::Awake();
    visor = world().FindObjectOfType<TrabaElectricidad>(true);
    animator = GetComponentInParent<engine::Animator>();
    // Without a parent the cover stays null, and se_puede_cortar then refuses every cut.
    if (engine::Transform* padre = transform().parent())
        inestable = padre->gameObject().GetComponentInChildren<Inestable>(true);
}

bool CajaDeFusibles::se_puede_cortar() const {
    return !cortado && inestable && inestable->caido && LlevaEnMano<Pinza>(world());
}

void CajaDeFusibles::Update() {
    asignar_accion(se_puede_cortar() ? Accion::Cortar : Accion::SinAccion, true);
}

void CajaDeFusibles::accion_general() {
    // Tested again because the offer was made in Update and the conditions may have changed since.
    if (!se_puede_cortar()) return;
    if (animator) animator->Play("Cortar");
    if (visor) visor->Cortar1();
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->cortar, transform().position(), 0.3f);
    // Nothing here resets it, so the cable is cut once.
    cortado = true;
}

NOCHE_REGISTER(CajaDeFusibles, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
