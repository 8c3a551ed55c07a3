/*
 * Raises the source's volume to exactly 1, the value MomStopIdlePoints compares against, when a
 * "Jugador" collider enters the trigger.
 */
#include "household/MomSee.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace noche {

void MomSee::OnTriggerEnter(engine::Collider& other) {
    if (audioSource && other.CompareTag("Jugador")) audioSource->setVolume(1.0f);
}

NOCHE_REGISTER(MomSee, engine::Field("audioSource", &MomSee::audioSource))

}  // namespace noche
