/*
 * Start switches vorlaParentMerge off and schedules EnableVorlaParentMerge, which switches it back
 * on after kDelay (1.0), so whatever hangs under it sits inactive in between.
 */
#include "household/VorlaStart.h"

#include "engine/core/GameObject.h"

namespace noche {

void VorlaStart::Start() {
    if (vorlaParentMerge) vorlaParentMerge->SetActive(false);
    Invoke(&VorlaStart::EnableVorlaParentMerge, kDelay);
}

void VorlaStart::EnableVorlaParentMerge() {
    if (vorlaParentMerge) vorlaParentMerge->SetActive(true);
}

NOCHE_REGISTER(VorlaStart, engine::Field("vorlaParentMerge", &VorlaStart::vorlaParentMerge),
               engine::Operation("EnableVorlaParentMerge", &VorlaStart::EnableVorlaParentMerge))

}  // namespace noche
