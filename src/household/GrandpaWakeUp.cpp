/*
 * Holds WakeGrandpa, the switch between the grandfather's two bodies that other behaviours share,
 * and a trigger that uses it and then starts the music.
 */
#include "household/GrandpaWakeUp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

// Gives the two objects opposite states. Each is checked separately, so a missing one does not
// keep the other from switching.
void WakeGrandpa(engine::GameObject* grandpaEnemy, engine::GameObject* grandpaInBed, bool awake) {
    if (grandpaEnemy) grandpaEnemy->SetActive(awake);
    if (grandpaInBed) grandpaInBed->SetActive(!awake);
}

void GrandpaWakeUp::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    WakeGrandpa(grandpaEnemy, grandpaInBed, true);
    if (grandpaHuntMusic) grandpaHuntMusic->Play();
}

NOCHE_REGISTER(GrandpaWakeUp, engine::Field("jugador", &GrandpaWakeUp::jugador),
               engine::Field("grandpaEnemy", &GrandpaWakeUp::grandpaEnemy),
               engine::Field("grandpaInBed", &GrandpaWakeUp::grandpaInBed),
               engine::Field("grandpaHuntMusic", &GrandpaWakeUp::grandpaHuntMusic))

}  // namespace noche
