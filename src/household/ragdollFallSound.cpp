#include "household/ragdollFallSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace noche {

void ragdollFallSound::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

// A body part is a trigger or a solid, never both: whichever way it meets the floor, it thuds once.
void ragdollFallSound::OnTriggerEnter(engine::Collider& other) {
    Thud(other.gameObject());
}

void ragdollFallSound::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) Thud(collision.collider->gameObject());
}

void ragdollFallSound::Thud(const engine::GameObject& floor) {
    if (floor.CompareTag("golv") && audioSource && ObjectLjud) audioSource->PlayOneShot(ObjectLjud, 1.0f);
}

NOCHE_REGISTER(ragdollFallSound, engine::Field("ObjectLjud", &ragdollFallSound::ObjectLjud))

}  // namespace noche
