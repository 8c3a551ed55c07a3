#pragma once
// What queries may hit, and the sweeps and overlaps the collider-mover shares with the public queries.

#include <cstdint>
#include <vector>

#include "engine/physics/bullet/Backend.h"

namespace engine::bullet {

struct QueryFilter {
    const Backend* backend = nullptr;
    std::uint32_t mask = kAllLayers;
    bool ignoreTriggers = false;
    // The collider-mover's own object (and what hangs under it) never blocks it.
    const CharacterController* mover = nullptr;

    bool LayerOk(int layer) const;
    bool Own(const Collider* c) const;
    bool ObjectOk(const btCollisionObject* o) const;
    // The collider a hit belongs to, or null when the part is filtered out.
    Collider* Resolve(const btCollisionObject* o, int child) const;
};

QueryFilter MakeFilter(const Backend& backend, std::uint32_t mask, QueryTriggers triggers);

struct SweepHits : btCollisionWorld::ConvexResultCallback {
    QueryFilter f;
    const btCollisionObject* skip = nullptr;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* p) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
};

struct OverlapHits : btCollisionWorld::ContactResultCallback {
    QueryFilter f;
    const btCollisionObject* self = nullptr;
    std::vector<Collider*>* found = nullptr;  // what it touches, when the caller wants it
    // For pushing the mover out: the sum of the ways out of what it is sunk in.
    btVector3 push{0, 0, 0};
    bool penetrating = false;

    bool needsCollision(btBroadphaseProxy* p) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override;
};

// The first thing `shape` touches moving from `from` to `to` (same rotation at both ends).
void ClosestSweep(Backend& backend, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                  SweepHits& cb);

}  // namespace engine::bullet
