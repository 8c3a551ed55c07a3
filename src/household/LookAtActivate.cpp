/*
 * Mirrors whether a sound's volume is above zero into a component's enabled flag, calling
 * setEnabled only on a change.
 */
#include "household/LookAtActivate.h"

#include "engine/audio/AudioSource.h"

namespace noche {

void LookAtActivate::Update() {
    if (!audioSource || !scriptToActivate) return;
    const float v = audioSource->volume();
    // Even a volume of 0.001 counts as on; a fade must reach exactly zero to switch off.
    if (v > 0.0f && !scriptToActivate->enabled())
        scriptToActivate->setEnabled(true);
    else if (v == 0.0f && scriptToActivate->enabled())
        scriptToActivate->setEnabled(false);
}

NOCHE_REGISTER(LookAtActivate, engine::Field("audioSource", &LookAtActivate::audioSource),
               engine::Field("scriptToActivate", &LookAtActivate::scriptToActivate))

}  // namespace noche
