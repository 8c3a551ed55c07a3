/*
 * Wakes the grandfather through WakeGrandpa whenever a collider tagged "Jugador" enters; a
 * repeated entry asks for the same two states again.
 */
#include "household/GrandpaStartHunt.h"

#include "engine/physics/Collider.h"
#include "household/GrandpaWakeUp.h"

namespace noche {

void GrandpaStartHunt::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Jugador")) WakeGrandpa(grandpaEnemy, grandpaInBed, true);
}

NOCHE_REGISTER(GrandpaStartHunt, engine::Field("grandpaEnemy", &GrandpaStartHunt::grandpaEnemy),
               engine::Field("grandpaInBed", &GrandpaStartHunt::grandpaInBed))

}  // namespace noche
