/*
 * Switches `ad` off when a collider tagged "Jugador" enters; other colliders and an unset `ad` are
 * ignored.
 */
#include "ads/AdTriggerEnd.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void AdTriggerEnd::OnTriggerEnter(engine::Collider& other) {
    if (ad && other.CompareTag("Jugador")) ad->SetActive(false);
}

NOCHE_REGISTER(AdTriggerEnd, engine::Field("ad", &AdTriggerEnd::ad))

}  // namespace noche
