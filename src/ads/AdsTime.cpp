/*
 * Adds up scene time in `timer` and starts over after each hiding, so an object shown again is
 * hidden again.
 */
#include "ads/AdsTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace noche {

void AdsTime::Update() {
    timer += world().time().deltaTime();
    if (timer >= kPlazo) {
        if (adObject) adObject->SetActive(false);
        // Reset to zero, not reduced by kPlazo: at 7.02 the extra 0.02 is lost.
        timer = 0.0f;
    }
}

NOCHE_REGISTER(AdsTime, engine::Field("adObject", &AdsTime::adObject),
               engine::Field("timer", &AdsTime::timer))

}  // namespace noche
