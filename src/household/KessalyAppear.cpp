/*
 * Switches two optional scene objects on when a collider tagged Jugador enters; no state is kept,
 * so each later entry does it again.
 */
#include "household/KessalyAppear.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void KessalyAppear::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    if (kessaly) kessaly->SetActive(true);
    if (soundOn) soundOn->SetActive(true);
}

NOCHE_REGISTER(KessalyAppear, engine::Field("kessaly", &KessalyAppear::kessaly),
               engine::Field("soundOn", &KessalyAppear::soundOn))

}  // namespace noche
