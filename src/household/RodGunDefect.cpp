/*
 * Jams on a button press: Click switches an object off and schedules EnableObject, which ends the
 * jam kJam seconds later and lets the next press count.
 */
#include "household/RodGunDefect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace noche {

void RodGunDefect::Start() {
    if (!button) return;
    alive_ = std::make_shared<bool>(true);
    // The lambda shares ownership of the flag, so it can still read it after OnDestroy and skip
    // using a dead this.
    button->onClick.AddListener([this, alive = alive_] {
        if (*alive) Click();
    });
}

void RodGunDefect::OnDestroy() {
    if (alive_) *alive_ = false;
}

void RodGunDefect::Click() {
    if (disabled_) return;
    disabled_ = true;
    if (objectToDisable) objectToDisable->SetActive(false);
    Invoke(&RodGunDefect::EnableObject, kJam);
}

void RodGunDefect::EnableObject() {
    disabled_ = false;
    if (objectToDisable) objectToDisable->SetActive(true);
}

NOCHE_REGISTER(RodGunDefect, engine::Field("objectToDisable", &RodGunDefect::objectToDisable),
               engine::Field("button", &RodGunDefect::button),
               engine::Operation("EnableObject", &RodGunDefect::EnableObject))

}  // namespace noche
