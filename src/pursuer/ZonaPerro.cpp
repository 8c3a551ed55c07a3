/*
 * Switches an audio source, looked up once on waking, on and off as colliders tagged Jugador enter
 * and leave the trigger; without a source both handlers do nothing.
 */
#include "pursuer/ZonaPerro.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace noche {

void ZonaPerro::Awake() {
    audioSource = GetComponentInParent<engine::AudioSource>();
}

void ZonaPerro::OnTriggerEnter(engine::Collider& other) {
    if (audioSource && other.CompareTag("Jugador")) audioSource->setEnabled(true);
}

void ZonaPerro::OnTriggerExit(engine::Collider& other) {
    if (audioSource && other.CompareTag("Jugador")) audioSource->setEnabled(false);
}

NOCHE_REGISTER(ZonaPerro)

}  // namespace noche
