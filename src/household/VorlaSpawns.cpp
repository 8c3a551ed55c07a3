#include "household/VorlaSpawns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace noche {

void VorlaSpawns::Start() {
    // No spawn points: she stays where the scene put her.
    if (!vorlaObject || spawnPoints.empty()) return;
    engine::Transform* p = spawnPoints[world().random().Range(0, static_cast<int>(spawnPoints.size()))];
    if (p) vorlaObject->transform().setPosition(p->position());
}

NOCHE_REGISTER(VorlaSpawns, engine::Field("vorlaObject", &VorlaSpawns::vorlaObject),
               engine::Field("spawnPoints", &VorlaSpawns::spawnPoints))

}  // namespace noche
