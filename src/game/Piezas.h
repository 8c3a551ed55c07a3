#pragma once
// Pieces of the house let go: a lock's parts, a shattered mirror's glass, a box's boards, an object thrown
// or knocked off a shelf.

#include "engine/physics/Rigidbody.h"

namespace noche {

// Dynamic, continuous collision (a small piece falling fast must not pass through the floor), gravity on.
inline void dejar_caer(engine::Rigidbody* rb) {
    if (!rb) return;
    rb->setIsKinematic(false);
    rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    rb->setUseGravity(true);
}

}  // namespace noche
