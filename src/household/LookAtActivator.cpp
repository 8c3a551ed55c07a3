/*
 * Drives a component's enabled flag from a sound's volume through two thresholds.
 */
#include "household/LookAtActivator.h"

#include "engine/audio/AudioSource.h"

namespace noche {

void LookAtActivator::Update() {
    if (!audioSource || !targetScript) return;
    const float v = audioSource->volume();
    // At 0.085 neither branch runs, so the component keeps whichever state it had.
    if (v > kOn)
        targetScript->setEnabled(true);
    else if (v < kOff)
        targetScript->setEnabled(false);
}

NOCHE_REGISTER(LookAtActivator, engine::Field("audioSource", &LookAtActivator::audioSource),
               engine::Field("targetScript", &LookAtActivator::targetScript))

}  // namespace noche
