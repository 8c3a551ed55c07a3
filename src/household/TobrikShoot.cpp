/*
 * Swaps a standing body for a ragdoll, once, when this object is near enough to its target.
 */
#include "household/TobrikShoot.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace noche {

void TobrikShoot::Update() {
    if (hasSpawnedRagdoll || !target || !grandparent) return;
    // Exactly 7 m is near enough; at 7.1 m the check is made again next frame.
    if (glm::distance(transform().position(), target->position()) > kRange) return;
    hasSpawnedRagdoll = true;
    // Hidden at once so that body and ragdoll are not seen together. The object itself lives on
    // for 1.08 s, so its transform can still place the ragdoll.
    grandparent->SetActive(false);
    const engine::Transform& where = grandparent->transform();
    if (ragdollPrefab) world().Instantiate(*ragdollPrefab, where.position(), where.rotation());
    world().Destroy(grandparent, kRemoveAfter);
    // The body is freed soon: nothing here looks at it again.
    grandparent = nullptr;
}

NOCHE_REGISTER(TobrikShoot, engine::Field("target", &TobrikShoot::target),
               engine::Field("grandparent", &TobrikShoot::grandparent),
               engine::Field("ragdollPrefab", &TobrikShoot::ragdollPrefab),
               engine::Field("hasSpawnedRagdoll", &TobrikShoot::hasSpawnedRagdoll))

}  // namespace noche
