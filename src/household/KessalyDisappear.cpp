/*
 * Turns one object off and another on at each entry of a collider tagged Jugador; soundOff,
 * despite its name, is the one switched on.
 */
#include "household/KessalyDisappear.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void KessalyDisappear::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    if (kessaly) kessaly->SetActive(false);
    if (soundOff) soundOff->SetActive(true);
}

NOCHE_REGISTER(KessalyDisappear, engine::Field("kessaly", &KessalyDisappear::kessaly),
               engine::Field("soundOff", &KessalyDisappear::soundOff))

}  // namespace noche
