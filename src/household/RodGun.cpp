/*
 * Copies the gun's activeInHierarchy onto the button, so an inactive parent of the gun hides the
 * button too.
 */
#include "household/RodGun.h"

#include "engine/core/GameObject.h"

namespace noche {

void RodGun::Start() {
    Update();
}

void RodGun::Update() {
    if (!gun || !shootBtn) return;
    const bool out = gun->activeInHierarchy();
    if (shootBtn->activeSelf() != out) shootBtn->SetActive(out);
}

NOCHE_REGISTER(RodGun, engine::Field("gun", &RodGun::gun), engine::Field("shootBtn", &RodGun::shootBtn))

}  // namespace noche
