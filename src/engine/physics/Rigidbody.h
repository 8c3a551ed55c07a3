#pragma once
// A body moved by the physics world. Its colliders (on its object and on children without a body of their
// own) form one shape. Kinematic bodies follow their transform (or MovePosition) and push dynamic ones.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class PhysicsWorld;
struct PhysicsAccess;
struct PhysicsBody;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody final : public Behaviour {
    NOCHE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o)
        : Behaviour(o),
          mass_(o.mass_),
          drag_(o.drag_),
          angularDrag_(o.angularDrag_),
          useGravity_(o.useGravity_),
          isKinematic_(o.isKinematic_),
          collisionDetectionMode_(o.collisionDetectionMode_) {}

    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void setCollisionDetectionMode(CollisionDetectionMode m);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    // At rest and left out of the simulation until something wakes it (a touch, a push, a move).
    bool IsSleeping() const;
    void setAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    // Moves the body to the pose at the next physics step (kinematic bodies sweep there, pushing others).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    glm::vec3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsAccess;
    void Changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    // Kept while the body is outside a physics world.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace engine

NOCHE_ENUM_NAMES(engine::CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic",
                 "ContinuousSpeculative")
NOCHE_ENUM_NAMES(engine::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange")
