#pragma once
// The Bullet side of colliders and bodies, and the conversions to and from glm. Private to the physics
// module: nothing outside src/engine/physics includes this folder.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet object's user index says its user pointer is.
enum : int { kTagProxy = 1, kTagBody = 2 };

struct PhysicsBody;

// One collider as Bullet sees it: either a child of its body's compound shape, or an object of its own
// (static colliders, triggers and meshes riding on a body, the collider-mover).
struct PhysicsProxy {
    Collider* collider = nullptr;
    CharacterController* controller = nullptr;
    PhysicsBody* body = nullptr;
    bool solidPart = false;  // a child of body's compound
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool pending = false;  // shape or placement to be (re)built before the next use
    bool trigger = false;
    bool recover = true;  // the mover checks it is not sunk in anything before its next move
    int layer = 0;
    std::uint64_t version = std::numeric_limits<std::uint64_t>::max();
    glm::vec3 scale{std::numeric_limits<float>::quiet_NaN()};
    std::size_t index = 0;  // in Backend::proxies
};

struct PhysicsBody {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // the compound's only child while it has no collider
    std::unique_ptr<btRigidBody> object;
    std::vector<PhysicsProxy*> solids;  // compound children, in order
    bool inWorld = false;
    bool dirty = true;
    bool shapeless = true;
    int layer = 0;
    std::uint64_t version = std::numeric_limits<std::uint64_t>::max();
    glm::vec3 velocityBeforeStep{0.0f};  // what contacts report: the solver has already stopped the body
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    std::size_t index = 0;  // in Backend::bodies
};

struct Tag {
    PhysicsProxy* proxy = nullptr;
    PhysicsBody* body = nullptr;
};

inline Tag TagOf(const btCollisionObject* o) {
    Tag t;
    if (!o) return t;
    if (o->getUserIndex() == kTagProxy) t.proxy = static_cast<PhysicsProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kTagBody) t.body = static_cast<PhysicsBody*>(o->getUserPointer());
    return t;
}

inline glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

}  // namespace engine
