/*
 * Keeps a body's settings and motion in fields and passes them to the physics world once the
 * component is enabled in one. Setters store a setting and then notify that world through Changed,
 * while velocities and forces go straight to the Bullet object that Live returns. Reads prefer the
 * Bullet object when it exists and otherwise use the kept fields or the transform, so the calls
 * also work outside a physics world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/bullet/Objects.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

NOCHE_REGISTER(Rigidbody, engine::Field("mass", &Rigidbody::mass_), engine::Field("drag", &Rigidbody::drag_),
               engine::Field("angularDrag", &Rigidbody::angularDrag_),
               engine::Field("useGravity", &Rigidbody::useGravity_),
               engine::Field("isKinematic", &Rigidbody::isKinematic_),
               engine::Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_))

namespace {
// A dirty body is synced first, so that a push does not land on an object with outdated settings.
// The object is read again after the sync and may still be null, so callers must test the result.
btRigidBody* Live(PhysicsWorld* physics, PhysicsBody* body) {
    if (!physics || !body) return nullptr;
    // A body added since the last step is built on first use.
    if (!body->object || body->dirty) physics->SyncTransforms();
    return body->object.get();
}
}  // namespace

void Rigidbody::OnEnable() {
    if (auto* p = world().GetSubsystem<PhysicsWorld>()) p->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::Changed() {
    if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::setMass(float m) {
    mass_ = m;
    Changed();
}
void Rigidbody::setDrag(float d) {
    drag_ = d;
    Changed();
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    Changed();
}
void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    Changed();
}
void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    Changed();
}
void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
    collisionDetectionMode_ = m;
    Changed();
}

glm::vec3 Rigidbody::velocity() const {
    if (body_ && body_->object) return ToGlm(body_->object->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    // Stored even when no Bullet object takes it, so velocity() can return it while there is none.
    velocity_ = v;
    if (btRigidBody* o = Live(physics_, body_); o && !isKinematic_) {
        o->setLinearVelocity(ToBt(v));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the body
        // would stay put.
        o->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (body_ && body_->object) return ToGlm(body_->object->getAngularVelocity());
    return angularVelocity_;
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->object && body_->inWorld && !isKinematic_ && !body_->object->isActive();
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* o = Live(physics_, body_); o && !isKinematic_) {
        o->setAngularVelocity(ToBt(w));
        o->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    AddForceAtPosition(force, position(), mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& at, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* o = Live(physics_, body_);
    if (!o) {
        // Outside a physics world only instant changes of velocity mean anything.
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        // An impulse of 6 on mass 2 adds 3 to the velocity. The mass test prevents a division by
        // zero, and the point of application is ignored here.
        if (mode == ForceMode::Impulse && mass_ > 0) velocity_ += force / mass_;
        return;
    }
    // Bullet wants the offset from the centre of mass; a non-zero offset can add spin as well as
    // push.
    const btVector3 rel = ToBt(at) - o->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            o->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            o->applyForce(f * std::max(mass_, 1e-4f), rel);
            break;
        case ForceMode::Impulse:
            o->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaling by mass cancels Bullet's division by it: a change of 3 on mass 2 becomes an
            // impulse of 6, which yields 3 again.
            o->applyImpulse(f * std::max(mass_, 1e-4f), rel);
            break;
    }
    o->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    // With a body the target is only queued, so position() keeps its old value until the move is
    // carried out.
    if (body_)
        body_->movePosition = p;
    else
        transform().setPosition(p);
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (body_)
        body_->moveRotation = q;
    else
        transform().setRotation(q);
}

glm::vec3 Rigidbody::position() const {
    if (body_ && body_->object) return ToGlm(body_->object->getWorldTransform().getOrigin());
    return transform().position();
}

}  // namespace engine
