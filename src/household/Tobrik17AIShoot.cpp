#include "household/Tobrik17AIShoot.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace noche {

void Tobrik17AIShoot::Update() {
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    if (!physics) return;
    // Within a metre of him, whichever way: the house has no flat world to draw a circle in.
    physics->OverlapSphere(transform().position(), kReach, found_, jugadorLayer.value);
    jugadorDetected = !found_.empty();
    if (!jugadorDetected) return;
    if (animator) animator->SetBool("Shoot", true);
    Invoke(&Tobrik17AIShoot::SpawnPrefab, kDelay);
}

void Tobrik17AIShoot::SpawnPrefab() {
    if (prefabToSpawn) world().Instantiate(*prefabToSpawn, transform().position(), glm::quat(1, 0, 0, 0));
}

NOCHE_REGISTER(Tobrik17AIShoot, engine::Field("jugadorLayer", &Tobrik17AIShoot::jugadorLayer),
               engine::Field("animator", &Tobrik17AIShoot::animator),
               engine::Field("prefabToSpawn", &Tobrik17AIShoot::prefabToSpawn),
               engine::Field("jugadorDetected", &Tobrik17AIShoot::jugadorDetected),
               engine::Operation("SpawnPrefab", &Tobrik17AIShoot::SpawnPrefab))

}  // namespace noche
