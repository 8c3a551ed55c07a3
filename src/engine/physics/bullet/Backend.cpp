#include "engine/physics/bullet/Backend.h"

namespace engine::bullet {

bool IsDynamic(const PhysicsBody* b) {
    return b && b->rb && !b->rb->isKinematic();
}

Backend::Backend(PhysicsWorld& o) : owner(o) {
    filter.backend = this;
    dyn.getPairCache()->setOverlapFilterCallback(&filter);
    dyn.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders never move by themselves: only what changed gets its bounds refreshed.
    dyn.setForceUpdateAllAabbs(false);
}

Backend::~Backend() {
    for (auto& p : proxies)
        if (p->inWorld) dyn.removeCollisionObject(p->object.get());
    for (auto& b : bodies)
        if (b->inWorld) dyn.removeRigidBody(b->object.get());
}

bool Backend::PairAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const {
    Tag a = TagOf(oa), b = TagOf(ob);
    if (!(a.proxy || a.body) || !(b.proxy || b.body)) return false;
    PhysicsBody* bodyA = a.body ? a.body : a.proxy->body;
    PhysicsBody* bodyB = b.body ? b.body : b.proxy->body;
    if (bodyA && bodyA == bodyB) return false;
    if ((a.body && a.body->shapeless) || (b.body && b.body->shapeless)) return false;
    const int la = a.body ? a.body->layer : a.proxy->layer;
    const int lb = b.body ? b.body->layer : b.proxy->layer;
    if (!LayersMeet(la, lb)) return false;
    const bool trigger = (a.proxy && a.proxy->trigger) || (b.proxy && b.proxy->trigger);
    const bool actorA = bodyA || (a.proxy && a.proxy->controller);
    const bool actorB = bodyB || (b.proxy && b.proxy->controller);
    // Triggers need a body or a mover on one side; solid contacts need something the solver moves.
    if (trigger) return actorA || actorB;
    return (a.body && IsDynamic(a.body)) || (b.body && IsDynamic(b.body));
}

void Backend::LayersChanged(bool someAllowedAgain) {
    // Pairs already found were let through by the old matrix.
    struct Drop : btOverlapCallback {
        const Backend* backend;
        bool processOverlap(btBroadphasePair& p) override {
            return !backend->PairAllowed(static_cast<btCollisionObject*>(p.m_pProxy0->m_clientObject),
                                         static_cast<btCollisionObject*>(p.m_pProxy1->m_clientObject));
        }
    } drop;
    drop.backend = this;
    dyn.getPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
    if (!someAllowedAgain) return;
    // Let the broadphase look again for pairs the old matrix refused.
    for (auto& p : proxies)
        if (p->inWorld) p->pending = true;
    for (auto& b : bodies) b->dirty = true;
    anyPending = true;
}

}  // namespace engine::bullet
