/*
 * Registers the spring joint's fields by name and adds the joint to the physics world while it is
 * enabled; the spring force is not computed here.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

NOCHE_REGISTER(SpringJoint, engine::Field("connectedBody", &SpringJoint::connectedBody),
               engine::Field("spring", &SpringJoint::spring), engine::Field("damper", &SpringJoint::damper),
               engine::Field("minDistance", &SpringJoint::minDistance),
               engine::Field("maxDistance", &SpringJoint::maxDistance),
               engine::Field("anchor", &SpringJoint::anchor),
               engine::Field("connectedAnchor", &SpringJoint::connectedAnchor),
               engine::Field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor))

void SpringJoint::OnEnable() {
    if (auto* p = world().GetSubsystem<PhysicsWorld>()) p->AddJoint(*this);
}

void SpringJoint::OnDisable() {
    // Goes through the stored pointer, so a joint that never joined a physics world has nothing to
    // leave.
    if (physics_) physics_->RemoveJoint(*this);
}

}  // namespace engine
