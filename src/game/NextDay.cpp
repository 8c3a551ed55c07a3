#include "game/NextDay.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace noche {

// The collider-mover takes a moved transform as a teleport at its next move.
void NextDay::OnTriggerEnter(engine::Collider& other) {
    if (!playerStartPoint || !other.CompareTag("Jugador")) return;
    other.transform().setPosition(playerStartPoint->position());
}

NOCHE_REGISTER(NextDay, engine::Field("playerStartPoint", &NextDay::playerStartPoint).Required())

}  // namespace noche
