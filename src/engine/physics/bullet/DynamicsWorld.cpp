/*
 * Replaces Bullet's step of moving bodies to their new poses, so that fast ones do not pass
 * through what they should hit. A body whose motion in one step exceeds its threshold is swept as
 * a sphere along its path, with CcdSweep choosing what may stop it. On a hit the body is moved
 * only as far as the contact and the impulse is exchanged at once; otherwise it takes the full
 * step.
 */
#include "engine/physics/bullet/DynamicsWorld.h"

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>

namespace engine::bullet {

namespace {

// What a fast body's swept sphere may stop at: anything that answers contacts and that the body would
// collide with (the pair filter decides by layer), never the body itself.
struct CcdSweep : btCollisionWorld::ClosestConvexResultCallback {
    CcdSweep(btRigidBody* me, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairs)
        : ClosestConvexResultCallback(from, to), me_(me), pairs_(pairs) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == me_ || !other->hasContactResponse()) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        // Bullet's group and mask are tested above; this adds the pair filter's own rules, so the
        // sweep does not stop at something the body would pass through.
        if (btOverlapFilterCallback* f = pairs_->getOverlapFilterCallback())
            return f->needBroadphaseCollision(me_->getBroadphaseHandle(), proxy);
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // An ignored hit leaves the closest hit found so far unchanged.
        if (r.m_hitCollisionObject == me_ || !r.m_hitCollisionObject->hasContactResponse()) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    btRigidBody* me_;
    btOverlappingPairCache* pairs_;
};

}  // namespace

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        // Sleeping bodies keep their pose, and static or kinematic ones are not moved by velocity
        // here.
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        body->predictIntegratedTransform(timeStep, predicted);
        const btScalar motion2 = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
        const btScalar threshold2 = body->getCcdSquareMotionThreshold();
        // Both sides are squared, which avoids a root. At speed 30 and a step of 1/60 the body
        // moves 0.5, so 0.25 exceeds a threshold of 0.1 squared, 0.01, and it is swept. A
        // threshold of zero turns the sweep off.
        if (getDispatchInfo().m_useContinuous && threshold2 > 0 && threshold2 < motion2) {
            CcdSweep sweep(body, body->getWorldTransform().getOrigin(), predicted.getOrigin(),
                           getBroadphase()->getOverlappingPairCache());
            btSphereShape sphere(body->getCcdSweptSphereRadius());
            sweep.m_collisionFilterGroup = body->getBroadphaseProxy()->m_collisionFilterGroup;
            sweep.m_collisionFilterMask = body->getBroadphaseProxy()->m_collisionFilterMask;
            btTransform to = predicted;
            // The same basis at both ends makes the sweep a pure translation.
            to.setBasis(body->getWorldTransform().getBasis());
            convexSweepTest(&sphere, body->getWorldTransform(), to, sweep,
                            getDispatchInfo().m_allowedCcdPenetration);
            if (sweep.hasHit() && sweep.m_closestHitFraction < 1.0f) {
                // Stop at the hit and answer it at once; the next step's contacts do the rest.
                body->setHitFraction(sweep.m_closestHitFraction);
                // Integrates again for just the part before the hit: a fraction of 0.4 moves the
                // body for 0.4 of the step, and the remaining 0.6 is not made up.
                body->predictIntegratedTransform(timeStep * body->getHitFraction(), predicted);
                body->setHitFraction(0.0f);
                body->proceedToTransform(predicted);
                auto* other = const_cast<btCollisionObject*>(sweep.m_hitCollisionObject);
                const btScalar impulse = resolveSingleCollision(body, other, sweep.m_hitPointWorld,
                                                                sweep.m_hitNormalWorld, getSolverInfo(), 0.0f);
                // Bullet answers for the fast body only; a dynamic body it hits takes the other half.
                btRigidBody* hit = btRigidBody::upcast(other);
                if (hit && !hit->isStaticOrKinematicObject() && impulse > 0) {
                    hit->activate(true);
                    // Equal and opposite to the impulse on the fast body. A hit body later in the
                    // list already moves with its new velocity in this loop, an earlier one from
                    // the next step.
                    hit->applyImpulse(-sweep.m_hitNormalWorld * impulse,
                                      sweep.m_hitPointWorld - hit->getWorldTransform().getOrigin());
                }
                // The body is already at the hit; falling through would place it a second time.
                continue;
            }
        }
        body->proceedToTransform(predicted);
    }
}

}  // namespace engine::bullet
