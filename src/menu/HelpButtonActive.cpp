/*
 * Turns Help on when a collider tagged "Jugador" enters; leaving the volume does not turn it off
 * again.
 */
#include "menu/HelpButtonActive.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void HelpButtonActive::OnTriggerEnter(engine::Collider& other) {
    if (Help && other.CompareTag("Jugador")) Help->SetActive(true);
}

NOCHE_REGISTER(HelpButtonActive, engine::Field("Help", &HelpButtonActive::Help))

}  // namespace noche
