/*
 * Copies the inverse of the grandfather object's own active flag onto two colliders on every
 * update; either collider may be unset.
 */
#include "household/OffTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void OffTriggers::Update() {
    if (!grandpaParent) return;
    const bool on = !grandpaParent->activeSelf();
    // Compared first, so a collider already in the right state is not written again.
    for (engine::Collider* c : {oneTrigger, secondTrigger})
        if (c && c->enabled() != on) c->setEnabled(on);
}

NOCHE_REGISTER(OffTriggers, engine::Field("grandpaParent", &OffTriggers::grandpaParent),
               engine::Field("oneTrigger", &OffTriggers::oneTrigger),
               engine::Field("secondTrigger", &OffTriggers::secondTrigger))

}  // namespace noche
