/*
 * Turns spring joints into forces on Bullet bodies. Simulate runs this after poses are synced and
 * right before the step; Bullet clears applied forces once stepped, so they are worked out anew
 * each time.
 */
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/Access.h"
#include "engine/physics/bullet/Backend.h"

namespace engine::bullet {

namespace {
// Null also for a registered body whose Bullet object is not built yet.
btRigidBody* BulletBodyOf(Rigidbody* rb) {
    PhysicsBody* b = rb ? PhysicsAccess::Body(*rb) : nullptr;
    return b ? b->object.get() : nullptr;
}
}  // namespace

// Each joint pulls when its anchors are farther apart than maxDistance or nearer than minDistance, as
// a damped spring on the stretch; inside the slack it lets go.
void Backend::ApplySprings() {
    for (SpringJoint* j : joints) {
        btRigidBody* own = BulletBodyOf(j->GetComponent<Rigidbody>());
        if (!own) continue;
        btRigidBody& a = *own;
        const glm::vec3 pa = j->transform().TransformPoint(j->anchor);
        btRigidBody* bo = BulletBodyOf(j->connectedBody);
        // Done once: the other end is pinned where this anchor is now, in the connected body's
        // space or in world space without one.
        if (j->autoConfigureConnectedAnchor) {
            j->connectedAnchor = j->connectedBody ? j->connectedBody->transform().InverseTransformPoint(pa) : pa;
            j->autoConfigureConnectedAnchor = false;
        }
        const glm::vec3 pb =
            j->connectedBody ? j->connectedBody->transform().TransformPoint(j->connectedAnchor) : j->connectedAnchor;
        const glm::vec3 d = pb - pa;
        const float dist = glm::length(d);
        if (dist < 1e-6f) continue;
        const glm::vec3 dir = d / dist;
        float stretch = 0.0f;
        // With limits 1 and 3, a distance of 5 gives 2 (pull), 0.4 gives -0.6 (push), and 2 gives
        // 0.
        if (dist > j->maxDistance) stretch = dist - j->maxDistance;
        if (dist < j->minDistance) stretch = dist - j->minDistance;
        if (stretch == 0.0f) continue;
        const btVector3 relA = ToBt(pa) - a.getCenterOfMassPosition();
        glm::vec3 va = ToGlm(a.getVelocityInLocalPoint(relA)), vb(0.0f);
        btVector3 relB(0, 0, 0);
        if (bo) {
            relB = ToBt(pb) - bo->getCenterOfMassPosition();
            vb = ToGlm(bo->getVelocityInLocalPoint(relB));
        }
        // The dot product is positive while the anchors separate, so damping resists the motion:
        // spring 50, stretch 2, damper 5, separating at 1 gives 105.
        const float f = j->spring * stretch + j->damper * glm::dot(vb - va, dir);
        a.applyForce(ToBt(dir * f), relA);
        if (bo) bo->applyForce(ToBt(-dir * f), relB);
    }
}

}  // namespace engine::bullet
