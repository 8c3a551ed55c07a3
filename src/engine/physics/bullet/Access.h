#pragma once
// The one door between the physics components and the Bullet side: the component fields that only the
// physics world may touch, and the world's backend. The components befriend this and nothing else.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct PhysicsAccess {
    static bullet::Backend& BackendOf(PhysicsWorld& w) { return *w.backend_; }

    static PhysicsProxy*& Proxy(Collider& c) { return c.proxy_; }
    static PhysicsWorld*& PhysicsOf(Collider& c) { return c.physics_; }

    static PhysicsBody*& Body(Rigidbody& rb) { return rb.body_; }
    static PhysicsWorld*& PhysicsOf(Rigidbody& rb) { return rb.physics_; }
    // What the body keeps of its motion while it is outside a physics world.
    static glm::vec3& KeptVelocity(Rigidbody& rb) { return rb.velocity_; }
    static glm::vec3& KeptAngularVelocity(Rigidbody& rb) { return rb.angularVelocity_; }

    static PhysicsWorld*& PhysicsOf(SpringJoint& j) { return j.physics_; }

    static std::uint32_t Flags(const CharacterController& cc) { return cc.flags_; }
    static void SetMoveResult(CharacterController& cc, std::uint32_t flags, const glm::vec3& velocity) {
        cc.flags_ = flags;
        cc.velocity_ = velocity;
    }
};

}  // namespace engine
