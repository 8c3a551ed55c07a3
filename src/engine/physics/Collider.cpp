/*
 * Keeps a collider's registration in step with its component: enabling hands it to the world's
 * PhysicsWorld, disabling takes it out, and a changed property only asks for a rebuild. physics_
 * is the switch: AddCollider sets it and RemoveCollider clears it, so a property set while
 * unregistered is just stored and read at the next build.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/bullet/Objects.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

NOCHE_REGISTER(Collider, engine::Field("isTrigger", &Collider::isTrigger_),
               engine::Field("center", &Collider::center_))
NOCHE_REGISTER(BoxCollider, engine::Inherit(Collider::StaticClassInfo()),
               engine::Field("size", &BoxCollider::size_))
NOCHE_REGISTER(SphereCollider, engine::Inherit(Collider::StaticClassInfo()),
               engine::Field("radius", &SphereCollider::radius_))
NOCHE_REGISTER(CapsuleCollider, engine::Inherit(Collider::StaticClassInfo()),
               engine::Field("radius", &CapsuleCollider::radius_),
               engine::Field("height", &CapsuleCollider::height_),
               engine::Field("direction", &CapsuleCollider::direction_))
NOCHE_REGISTER(MeshCollider, engine::Inherit(Collider::StaticClassInfo()))

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    // The new value must be stored first: ColliderChanged compares it with the kind the proxy was
    // built as.
    ShapeChanged();
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    ShapeChanged();
}

// Null while unregistered, and for a mover even under a Rigidbody.
Rigidbody* Collider::attachedRigidbody() const {
    return proxy_ && proxy_->body ? proxy_->body->rb : nullptr;
}

void Collider::OnEnable() {
    // With no physics world yet nothing happens; its constructor collects the colliders already
    // enabled.
    if (auto* p = world().GetSubsystem<PhysicsWorld>()) p->AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (physics_) physics_->ColliderChanged(*this);
}

// Indices are checked when the shape is built, where a triangle with a bad one is skipped.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

}  // namespace engine
