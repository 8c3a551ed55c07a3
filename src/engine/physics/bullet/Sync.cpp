#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/Backend.h"

namespace engine::bullet {

// Bodies at rest sleep; whatever held them up or lay against them going away or moving wakes them.
void Backend::WakeAround(const btCollisionObject& o) {
    struct Wake : btBroadphaseAabbCallback {
        const btCollisionObject* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && !other->isStaticOrKinematicObject()) other->activate(true);
            return true;
        }
    } wake;
    wake.self = &o;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    dyn.getBroadphase()->aabbTest(lo - margin, hi + margin, wake);
}

void Backend::FlushPending() {
    if (!anyPending) return;
    anyPending = false;
    for (auto& b : bodies)
        if (b->dirty) BuildBody(*b);
    for (auto& p : proxies)
        if (p->pending) {
            p->pending = false;
            if (!p->solidPart) BuildProxy(*p);
        }
    Rebalance();
}

// Bullet inserts leaves one at a time, which leaves a tree filled in bulk (a scene loading, or its
// still colliders moving on to the tree of things at rest a couple of steps later) twice as deep as
// it needs to be. Rebuild a tree once it has grown by a quarter since it was last built. Below 32
// leaves Bullet finishes the tree bottom-up, which is slow to build and no better for rays.
void Backend::Rebalance() {
    for (int i = 0; i < 2; ++i) {
        btDbvt& set = broadphase.m_sets[i];
        int& balanced = balancedLeaves[i];
        balanced = std::min(balanced, set.m_leaves);
        if (set.m_leaves > 64 && set.m_leaves * 4 > balanced * 5) {
            set.optimizeTopDown(32);
            balanced = set.m_leaves;
        }
    }
}

// Moved colliders and bodies, changed layers and scales, since the last step.
void Backend::SyncTransforms() {
    FlushPending();
    for (auto& pp : proxies) {
        PhysicsProxy& p = *pp;
        if (p.solidPart || !p.object) continue;
        const Transform& t = p.collider->transform();
        const std::uint64_t v = t.version();
        const int layer = p.collider->gameObject().layer();
        if (layer != p.layer) {
            BuildProxy(p);
            continue;
        }
        if (v == p.version || !p.inWorld) continue;
        p.version = v;
        if (AbsScale(t) != p.scale) {
            BuildProxy(p);
            continue;
        }
        PlaceProxy(p);
    }
    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (!b.inWorld) continue;
        const Transform& t = b.rb->transform();
        bool rebuild = b.rb->gameObject().layer() != b.layer;
        for (PhysicsProxy* p : b.solids)
            if (AbsScale(p->collider->transform()) != p->scale) rebuild = true;
        if (rebuild) {
            BuildBody(b);
            continue;
        }
        if (t.version() == b.version) continue;
        b.version = t.version();
        // A dynamic body moved by hand wakes, and so does what it leaves and what it comes to; a
        // kinematic one is always awake and wakes what it touches by itself.
        const bool dinamico = !b.rb->isKinematic();
        if (dinamico) WakeAround(*b.object);
        b.object->setWorldTransform(BodyPose(b));
        if (dinamico) b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
        dyn.updateSingleAabb(b.object.get());
        if (dinamico) {
            b.object->activate(true);
            WakeAround(*b.object);
        }
    }
}

void Backend::Simulate(float dt) {
    SyncTransforms();
    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (!b.inWorld || (!b.movePosition && !b.moveRotation)) continue;
        btTransform x = b.object->getWorldTransform();
        if (b.movePosition) x.setOrigin(ToBt(*b.movePosition));
        if (b.moveRotation) x.setRotation(ToBt(*b.moveRotation));
        b.object->setWorldTransform(x);
        if (!b.rb->isKinematic()) b.object->setInterpolationWorldTransform(x);
    }
    ApplySprings();

    for (auto& bp : bodies)
        if (bp->object) {
            // Kinematic bodies move by their pose; their velocity is what this step will make of it.
            bp->velocityBeforeStep = ToGlm(bp->object->getLinearVelocity());
        }
    dyn.stepSimulation(dt, 0, dt);
    Rebalance();
    for (auto& bp : bodies)
        if (bp->object && bp->rb->isKinematic()) bp->velocityBeforeStep = ToGlm(bp->object->getLinearVelocity());

    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (!b.inWorld) continue;
        const bool moved = b.movePosition || b.moveRotation;
        b.movePosition.reset();
        b.moveRotation.reset();
        if (b.rb->isKinematic() && !moved) continue;
        const btTransform& x = b.object->getWorldTransform();
        b.rb->transform().SetPositionAndRotation(ToGlm(x.getOrigin()), ToGlm(x.getRotation()));
        b.version = b.rb->transform().version();
    }
}

}  // namespace engine::bullet
