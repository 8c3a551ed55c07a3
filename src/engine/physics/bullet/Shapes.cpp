#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/Access.h"
#include "engine/physics/bullet/Backend.h"

namespace engine::bullet {

namespace {
float MaxOf(float a, float b) {
    return a > b ? a : b;
}
}  // namespace

std::unique_ptr<btCollisionShape> Backend::MakeShape(PhysicsProxy& p, const glm::vec3& s) {
    Collider* c = p.collider;
    constexpr float kMin = 1e-4f;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        glm::vec3 h = glm::max(glm::abs(box->size()) * s * 0.5f, glm::vec3(kMin));
        auto shape = std::make_unique<btBoxShape>(ToBt(h));
        // Bullet's usual 4 cm margin is more than a key or a pair of pliers is thick: such a box
        // rocks on the floor and never comes to rest. Keep the margin within a fifth of the box.
        shape->setMargin(std::min(shape->getMargin(), 0.2f * std::min({h.x, h.y, h.z})));
        return shape;
    }
    if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        float r = std::max(std::abs(sphere->radius()) * std::max({s.x, s.y, s.z}), kMin);
        return std::make_unique<btSphereShape>(r);
    }
    if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        float across = axis == 0 ? MaxOf(s.y, s.z) : axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y);
        float r = std::max(std::abs(cap->radius()) * across, kMin);
        float h = std::abs(cap->height()) * s[axis];
        float cyl = std::max(h - 2 * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    if (auto* cc = dynamic_cast<CharacterController*>(c)) {
        float r = std::max(std::abs(cc->radius()) * MaxOf(s.x, s.z), kMin);
        float cyl = std::max(std::abs(cc->height()) * s.y - 2 * r, 0.0f);
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
        const auto& v = mc->vertices();
        const auto& idx = mc->indices();
        auto mesh = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) {
                Log::Warning("MeshCollider on '" + c->name() + "' has an index past its vertices; triangle skipped");
                continue;
            }
            mesh->addTriangle(ToBt(v[idx[i]] * s), ToBt(v[idx[i + 1]] * s), ToBt(v[idx[i + 2]] * s), false);
        }
        if (mesh->getNumTriangles() == 0) return nullptr;
        auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        p.mesh = std::move(mesh);
        return shape;
    }
    return nullptr;
}

// Where a proxy's own shape sits in the world.
btTransform Backend::LeafPose(const PhysicsProxy& p) {
    const Transform& t = p.collider->transform();
    btTransform x;
    x.setOrigin(ToBt(t.TransformPoint(p.collider->center())));
    // The collider-mover's capsule stays upright whatever the object's rotation.
    x.setRotation(p.controller ? btQuaternion::getIdentity() : ToBt(t.rotation()));
    // Mesh vertices are already scaled about the object's origin; the offset is not part of them.
    if (dynamic_cast<MeshCollider*>(p.collider)) x.setOrigin(ToBt(t.position()));
    return x;
}

btTransform Backend::BodyPose(const PhysicsBody& b) {
    const Transform& t = b.rb->transform();
    btTransform x;
    x.setOrigin(ToBt(t.position()));
    x.setRotation(ToBt(t.rotation()));
    return x;
}

void Backend::RemoveObject(PhysicsProxy& p) {
    if (p.inWorld) {
        WakeAround(*p.object);
        dyn.removeCollisionObject(p.object.get());
    }
    p.inWorld = false;
}

// (Re)builds a proxy that owns its object and puts it in the world where its transform is.
void Backend::BuildProxy(PhysicsProxy& p) {
    RemoveObject(p);
    const Transform& t = p.collider->transform();
    p.scale = AbsScale(t);
    p.layer = p.collider->gameObject().layer();
    p.trigger = p.collider->isTrigger() && !p.controller;
    p.mesh.reset();
    auto shape = MakeShape(p, p.scale);
    if (!p.object) p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(shape.get());
    p.shape = std::move(shape);
    p.version = t.version();
    p.recover = true;
    if (!p.shape) return;  // an empty mesh: nothing to collide with
    p.object->setUserIndex(kTagProxy);
    p.object->setUserPointer(&p);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (p.controller) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    p.object->setCollisionFlags(flags);
    // Still things sleep so the world does not refresh their bounds every step; the mover is always
    // awake.
    p.object->forceActivationState(p.controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p.object->setWorldTransform(LeafPose(p));
    p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
    dyn.addCollisionObject(p.object.get(), 1, -1);
    p.inWorld = true;
}

void Backend::PlaceProxy(PhysicsProxy& p) {
    // Only a solid collider can have held something up; the mover is always awake and wakes what
    // it touches by itself.
    const bool wakes = !p.trigger && !p.controller;
    if (wakes) WakeAround(*p.object);
    p.object->setWorldTransform(LeafPose(p));
    dyn.updateSingleAabb(p.object.get());
    if (wakes) WakeAround(*p.object);
}

void Backend::ApplyBodySettings(PhysicsBody& b) {
    btRigidBody& o = *b.object;
    Rigidbody& rb = *b.rb;
    const bool kinematic = rb.isKinematic();
    const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (!b.shapeless)
            b.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    }
    o.setMassProps(mass, inertia);
    o.updateInertiaTensor();
    int flags =
        o.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.shapeless) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Kinematic bodies stay awake, so what they touch wakes with them; dynamic ones may sleep at rest
    // (slower than about 0.1 m/s and 0.1 rad/s for two seconds) and cost nothing until woken.
    if (kinematic) {
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o.forceActivationState(ACTIVE_TAG);
        o.setDeactivationTime(0.0f);
        o.setSleepingThresholds(0.1f, 0.1f);
    }
    // Per-step drag as the usual engines apply it (v *= 1 - drag*dt), in Bullet's (1 - d)^dt form.
    const float dt = owner.world().time().fixedDeltaTime();
    auto damping = [dt](float drag) {
        float perStep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
    };
    o.setDamping(damping(std::max(rb.drag(), 0.0f)), damping(std::max(rb.angularDrag(), 0.0f)));
    if (rb.useGravity()) {
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(dyn.getGravity());
    } else {
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
    }
    if (rb.collisionDetectionMode() != CollisionDetectionMode::Discrete && !b.shapeless) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        float r = std::max(std::min({ext.x(), ext.y(), ext.z()}), 1e-3f);
        o.setCcdMotionThreshold(r * 0.5f);
        o.setCcdSweptSphereRadius(r * 0.9f);
    } else {
        o.setCcdMotionThreshold(0);
        o.setCcdSweptSphereRadius(0);
    }
}

void Backend::BuildBody(PhysicsBody& b) {
    btVector3 v = ToBt(PhysicsAccess::KeptVelocity(*b.rb)), w = ToBt(PhysicsAccess::KeptAngularVelocity(*b.rb));
    if (b.object) {
        v = b.object->getLinearVelocity();
        w = b.object->getAngularVelocity();
    }
    if (b.inWorld) {
        WakeAround(*b.object);
        dyn.removeRigidBody(b.object.get());
    }
    b.inWorld = false;
    const Transform& bt = b.rb->transform();
    const glm::vec3 bodyPos = bt.position();
    const glm::quat invRot = glm::inverse(bt.rotation());
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        PhysicsProxy& p = *b.solids[i];
        const Transform& t = p.collider->transform();
        p.scale = AbsScale(t);
        p.layer = p.collider->gameObject().layer();
        p.version = t.version();
        p.shape = MakeShape(p, p.scale);
        p.childIndex = static_cast<int>(i);
        btTransform local;
        local.setOrigin(ToBt(invRot * (t.TransformPoint(p.collider->center()) - bodyPos)));
        local.setRotation(ToBt(invRot * t.rotation()));
        // Keep indices aligned with solids even for an impossible shape.
        if (!p.shape) p.shape = std::make_unique<btSphereShape>(1e-4f);
        compound->addChildShape(local, p.shape.get());
    }
    b.shapeless = b.solids.empty();
    if (b.shapeless) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
        compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    }
    b.compound = std::move(compound);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
    b.object = std::make_unique<btRigidBody>(info);
    b.object->setUserIndex(kTagBody);
    b.object->setUserPointer(&b);
    b.object->setWorldTransform(BodyPose(b));
    b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
    b.layer = b.rb->gameObject().layer();
    ApplyBodySettings(b);
    dyn.addRigidBody(b.object.get(), 1, -1);
    ApplyBodySettings(b);  // adding resets gravity to the world's
    if (!b.rb->isKinematic()) {
        b.object->setLinearVelocity(v);
        b.object->setAngularVelocity(w);
    }
    b.inWorld = true;
    b.version = bt.version();
    b.dirty = false;
}

}  // namespace engine::bullet
