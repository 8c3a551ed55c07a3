#include "household/Tobrik17AIShoot.h"

#include <algorithm>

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
    espera_ = std::max(0.0f, espera_ - world().time().deltaTime());
    if (!jugadorDetected) return;
    if (animator) animator->SetBool("Shoot", true);
    // One shot a frame at 60 frames a second; a faster frame rate must not fire faster. Half a frame of
    // slack lets a frame a hair shorter than a sixtieth still fire.
    if (espera_ > 0.5f * kEntreDisparos) return;
    espera_ += kEntreDisparos;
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
