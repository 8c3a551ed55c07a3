/*
 * Sets the Fall trigger on the assigned animator when a collider tagged Jugador enters; with none
 * assigned, nothing happens.
 */
#include "player/PlayerFallTrigger.h"

#include "engine/physics/Collider.h"

namespace noche {

void PlayerFallTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Jugador") && jugadorAnimator) jugadorAnimator->SetTrigger("Fall");
}

NOCHE_REGISTER(PlayerFallTrigger, engine::Field("jugadorAnimator", &PlayerFallTrigger::jugadorAnimator))

}  // namespace noche
