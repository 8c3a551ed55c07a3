#pragma once
// The collider-mover: an upright capsule moved only by Move. It slides along what it touches, climbs
// ledges up to stepOffset, does not walk up slopes steeper than slopeLimit, and reports each contact to
// the behaviours on its object. Physics never pushes it; it enters trigger volumes like any collider.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController;
class GameObject;

enum CollisionFlags : std::uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1u << 0,
    kCollisionAbove = 1u << 1,
    kCollisionBelow = 1u << 2,
};

struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

class CharacterController final : public Collider {
    NOCHE_COMPONENT(CharacterController)
  public:
    CharacterController() = default;
    CharacterController(const CharacterController& o)
        : Collider(o),
          slopeLimit(o.slopeLimit),
          stepOffset(o.stepOffset),
          skinWidth(o.skinWidth),
          minMoveDistance(o.minMoveDistance),
          height_(o.height_),
          radius_(o.radius_) {}

    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    std::uint32_t Move(const glm::vec3& displacement);
    bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
    std::uint32_t collisionFlags() const { return flags_; }
    // Displacement actually made by the last move, per second.
    const glm::vec3& velocity() const { return velocity_; }
    // Centre of the capsule in the world.
    glm::vec3 worldCenter() const;

  private:
    friend struct PhysicsAccess;
    float height_ = 2.0f;
    float radius_ = 0.5f;
    std::uint32_t flags_ = kCollisionNone;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
