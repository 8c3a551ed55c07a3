/*
 * Copies the first agent's speed to the second on every update, one way only, so a different speed
 * set on the second does not last. Nothing is copied if either object lacks a NavMeshAgent.
 */
#include "household/SpeedEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"

namespace noche {

void SpeedEnemy::Update() {
    if (!agent1Object || !agent2Object) return;
    const auto* a = agent1Object->GetComponent<engine::NavMeshAgent>();
    auto* b = agent2Object->GetComponent<engine::NavMeshAgent>();
    if (a && b) b->speed = a->speed;
}

NOCHE_REGISTER(SpeedEnemy, engine::Field("agent1Object", &SpeedEnemy::agent1Object),
               engine::Field("agent2Object", &SpeedEnemy::agent2Object))

}  // namespace noche
