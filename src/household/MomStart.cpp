/*
 * Activates the wired object when a "Jugador" collider enters; nothing here deactivates it, so
 * entering again changes nothing while it is active.
 */
#include "household/MomStart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void MomStart::OnTriggerEnter(engine::Collider& other) {
    if (MomAtSpawn && other.CompareTag("Jugador")) MomAtSpawn->SetActive(true);
}

NOCHE_REGISTER(MomStart, engine::Field("MomAtSpawn", &MomStart::MomAtSpawn))

}  // namespace noche
