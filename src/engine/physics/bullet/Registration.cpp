// Components joining and leaving the physics world, and changing what they are.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/Access.h"
#include "engine/physics/bullet/Backend.h"

namespace engine {

using A = PhysicsAccess;

// Creates only the proxy; the Bullet object or compound child is built later by FlushPending,
// which does nothing unless anyPending is set. A collider that already has a proxy is left as it
// is.
void PhysicsWorld::AddCollider(Collider& c) {
    bullet::Backend& m = *backend_;
    if (A::Proxy(c)) return;
    auto p = std::make_unique<PhysicsProxy>();
    p->collider = &c;
    p->controller = dynamic_cast<CharacterController*>(&c);
    if (!p->controller) {
        // The walk starts at the collider's own object and stops at the first registered body of
        // this world, so with nested bodies the innermost one gets the collider.
        for (Transform* t = &c.transform(); t; t = t->parent()) {
            Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            if (rb && A::Body(*rb) && A::PhysicsOf(*rb) == this) {
                p->body = A::Body(*rb);
                break;
            }
        }
    }
    // A solid part becomes a child of its body's compound shape in BuildBody. Triggers and mesh
    // colliders get an object of their own but still point at the body, which is how RemoveBody
    // finds them.
    p->solidPart = p->body && !c.isTrigger() && !dynamic_cast<MeshCollider*>(&c);
    if (p->solidPart) {
        p->body->solids.push_back(p.get());
        p->body->dirty = true;
    }
    p->pending = true;
    m.anyPending = true;
    p->index = m.proxies.size();
    A::Proxy(c) = p.get();
    A::PhysicsOf(c) = this;
    m.proxies.push_back(std::move(p));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    bullet::Backend& m = *backend_;
    PhysicsProxy* p = A::Proxy(c);
    if (!p) return;
    m.contacts.EndPairsOf(&c);
    if (p->solidPart && p->body) {
        auto& s = p->body->solids;
        s.erase(std::remove(s.begin(), s.end(), p), s.end());
        p->body->dirty = true;
        m.anyPending = true;
    }
    m.RemoveObject(*p);
    A::Proxy(c) = nullptr;
    A::PhysicsOf(c) = nullptr;
    // The last proxy fills the gap, so its stored index must follow it. With five proxies and i =
    // 1, the one from slot 4 moves to slot 1. The removed proxy is destroyed by pop_back, so p
    // must not be used after it.
    const std::size_t i = p->index;
    std::swap(m.proxies[i], m.proxies.back());
    m.proxies[i]->index = i;
    m.proxies.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    bullet::Backend& m = *backend_;
    PhysicsProxy* p = A::Proxy(c);
    if (!p) return;
    const bool trigger = c.isTrigger() && !p->controller;
    // Whether a collider is a solid part is decided only in AddCollider, so this switch has to go
    // through removal and adding again.
    if (trigger != p->trigger && (p->inWorld || p->solidPart)) {
        // Solid and trigger are different kinds of pair: the old ones end and new ones begin.
        RemoveCollider(c);
        AddCollider(c);
        return;
    }
    if (p->solidPart) p->body->dirty = true;
    p->pending = true;
    m.anyPending = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    bullet::Backend& m = *backend_;
    if (A::Body(rb)) return;
    auto b = std::make_unique<PhysicsBody>();
    b->rb = &rb;
    b->index = m.bodies.size();
    A::Body(rb) = b.get();
    A::PhysicsOf(rb) = this;
    m.bodies.push_back(std::move(b));
    m.anyPending = true;
    // Colliders already in the world whose nearest body this now is join it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        if (!A::Proxy(*c) || A::PhysicsOf(*c) != this || dynamic_cast<CharacterController*>(c)) continue;
        Rigidbody* nearest = nullptr;
        for (Transform* t = &c->transform(); t && !nearest; t = t->parent()) {
            Rigidbody* r = t->gameObject().GetComponent<Rigidbody>();
            if (r && A::Body(*r)) nearest = r;
        }
        // A collider with another body nearer to it stays there. For the rest, AddCollider repeats
        // the walk and finds rb, whose PhysicsBody was set above.
        if (nearest == &rb) {
            RemoveCollider(*c);
            AddCollider(*c);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    bullet::Backend& m = *backend_;
    PhysicsBody* b = A::Body(rb);
    if (!b) return;
    // BuildBody starts from these kept velocities when the body has no object yet, so motion
    // survives leaving and rejoining.
    if (b->object) {
        A::KeptVelocity(rb) = ToGlm(b->object->getLinearVelocity());
        A::KeptAngularVelocity(rb) = ToGlm(b->object->getAngularVelocity());
    }
    // Collected first because RemoveCollider reorders and shrinks proxies, which would break a
    // loop over them.
    std::vector<Collider*> members;
    for (auto& p : m.proxies)
        if (p->body == b) members.push_back(p->collider);
    for (Collider* c : members) RemoveCollider(*c);
    if (b->inWorld) {
        m.WakeAround(*b->object);
        m.dyn.removeRigidBody(b->object.get());
    }
    // Cleared before the members are added back, so their walk passes this body by and they join
    // one further up or stand alone.
    A::Body(rb) = nullptr;
    A::PhysicsOf(rb) = nullptr;
    const std::size_t i = b->index;
    std::swap(m.bodies[i], m.bodies.back());
    m.bodies[i]->index = i;
    m.bodies.pop_back();
    for (Collider* c : members) AddCollider(*c);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    PhysicsBody* b = A::Body(rb);
    if (!b) return;
    bullet::Backend& m = *backend_;
    // A dirty body is skipped because BuildBody will apply the settings anyway. Otherwise the same
    // object is kept, and its shape with it.
    if (b->object && !b->dirty) {
        m.dyn.removeRigidBody(b->object.get());
        m.ApplyBodySettings(*b);
        m.dyn.addRigidBody(b->object.get(), 1, -1);
        m.ApplyBodySettings(*b);
    }
}

void PhysicsWorld::AddJoint(SpringJoint& j) {
    if (A::PhysicsOf(j)) return;
    A::PhysicsOf(j) = this;
    backend_->joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(SpringJoint& j) {
    // The list holds plain pointers that ApplySprings follows, so a joint must be removed before
    // it is destroyed.
    std::erase(backend_->joints, &j);
    A::PhysicsOf(j) = nullptr;
}

}  // namespace engine
