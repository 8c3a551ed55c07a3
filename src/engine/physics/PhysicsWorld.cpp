// The physics world's face: its life, its settings and the order of a step. The work is done on the
// Bullet side, in bullet/ (Backend.h lists which file does what).
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/bullet/Access.h"
#include "engine/physics/bullet/Backend.h"
#include "engine/physics/bullet/Memory.h"

namespace engine {

using A = PhysicsAccess;

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), backend_((bullet::UsePooledMemory(), std::make_unique<bullet::Backend>(*this))) {
    world_.AddSubsystem(this);
    // Colliders that came alive before the physics world joins now.
    for (SpringJoint* j : world_.FindObjectsOfType<SpringJoint>())
        if (j->isActiveAndEnabled()) AddJoint(*j);
    for (Rigidbody* b : world_.FindObjectsOfType<Rigidbody>())
        if (b->isActiveAndEnabled()) AddBody(*b);
    for (Collider* c : world_.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled() && !A::Proxy(*c)) AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSubsystem(this);
    for (auto& p : backend_->proxies) {
        A::PhysicsOf(*p->collider) = nullptr;
        A::Proxy(*p->collider) = nullptr;
    }
    for (auto& b : backend_->bodies) {
        A::PhysicsOf(*b->rb) = nullptr;
        A::Body(*b->rb) = nullptr;
    }
    for (SpringJoint* j : backend_->joints) A::PhysicsOf(*j) = nullptr;
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(backend_->dyn.getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    backend_->dyn.setGravity(ToBt(g));
    for (auto& b : backend_->bodies)
        if (b->object && b->rb->useGravity()) b->object->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!bullet::LayerMatrix::Valid(a) || !bullet::LayerMatrix::Valid(b)) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31");
        return;
    }
    backend_->layers.Ignore(a, b, ignore);
    backend_->LayersChanged(!ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !backend_->LayersMeet(a, b);
}

void PhysicsWorld::SyncTransforms() {
    backend_->SyncTransforms();
}

// Contacts are gathered once the simulation has moved everything, into the world's own arrays, and
// only then go out: no behaviour runs while Bullet is stepping.
void PhysicsWorld::FixedStep(World& w) {
    bullet::Backend& m = *backend_;
    m.contacts.BeginStep();
    m.Simulate(w.time().fixedDeltaTime());
    m.contacts.Collect(m.dispatcher);
    m.contacts.Deliver();
}

void PhysicsWorld::OnObjectDestroyed(GameObject& g) {
    backend_->contacts.ObjectDestroyed(g);
}

}  // namespace engine
