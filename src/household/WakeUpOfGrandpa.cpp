/*
 * Polled each frame: while grandpaParent is inactive, grandpaInBed is kept shown and grandpaParent
 * is held at the spawn position, so a later activation finds it there; an active one is left
 * alone.
 */
#include "household/WakeUpOfGrandpa.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace noche {

void WakeUpOfGrandpa::Update() {
    if (!grandpaParent || grandpaParent->activeSelf()) return;
    if (grandpaInBed) grandpaInBed->SetActive(true);
    if (grandpaSpawn) grandpaParent->transform().setPosition(grandpaSpawn->position());
}

NOCHE_REGISTER(WakeUpOfGrandpa, engine::Field("grandpaParent", &WakeUpOfGrandpa::grandpaParent),
               engine::Field("grandpaInBed", &WakeUpOfGrandpa::grandpaInBed),
               engine::Field("grandpaSpawn", &WakeUpOfGrandpa::grandpaSpawn))

}  // namespace noche
