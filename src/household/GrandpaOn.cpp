/*
 * Polls for a mouse press each frame and swaps the grandfather's two bodies through WakeGrandpa,
 * choosing the direction from the picture and the toggle.
 */
#include "household/GrandpaOn.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "household/GrandpaWakeUp.h"

namespace noche {

void GrandpaOn::Update() {
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (!input || !input->GetMouseButtonDown(0)) return;
    // The state is read from the name of the picture's object, which must be exactly "On"; while
    // it is, the toggle is not looked at.
    if (rawImage && rawImage->gameObject().name() == "On") {
        WakeGrandpa(grandpaEnemy, grandpaInBed, true);
    } else if (toggle && toggle->isOn) {
        toggle->SetIsOn(false);
        WakeGrandpa(grandpaEnemy, grandpaInBed, false);
    }
}

NOCHE_REGISTER(GrandpaOn, engine::Field("grandpaEnemy", &GrandpaOn::grandpaEnemy),
               engine::Field("grandpaInBed", &GrandpaOn::grandpaInBed),
               engine::Field("rawImage", &GrandpaOn::rawImage), engine::Field("toggle", &GrandpaOn::toggle))

}  // namespace noche
