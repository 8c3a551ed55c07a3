#include "household/EnemySpawns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

namespace noche {

void PlaceEnemy(engine::GameObject& enemy, const glm::vec3& position) {
    enemy.transform().setPosition(position);
    // An agent walks from where it stands on the mesh, not from where its object was put.
    if (auto* agent = enemy.GetComponent<engine::NavMeshAgent>(); agent && agent->isActiveAndEnabled())
        agent->Warp(position);
}

void EnemySpawns::Start() {
    if (enemy && spawnPoint) PlaceEnemy(*enemy, spawnPoint->position());
}

NOCHE_REGISTER(EnemySpawns, engine::Field("enemy", &EnemySpawns::enemy),
               engine::Field("spawnPoint", &EnemySpawns::spawnPoint))

}  // namespace noche
