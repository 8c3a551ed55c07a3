#include "household/EnemySpawns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace noche {

void EnemySpawns::Start() {
    // Its agent, if it walks one, finds its place on the mesh there.
    if (enemy && spawnPoint) enemy->transform().setPosition(spawnPoint->position());
}

NOCHE_REGISTER(EnemySpawns, engine::Field("enemy", &EnemySpawns::enemy),
               engine::Field("spawnPoint", &EnemySpawns::spawnPoint))

}  // namespace noche
