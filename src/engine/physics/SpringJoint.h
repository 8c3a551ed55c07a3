#pragma once
// Pulls its body's anchor toward the connected body's anchor (or a fixed point in the world) whenever their
// distance leaves [minDistance, maxDistance], like a damped spring.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class PhysicsWorld;
struct PhysicsAccess;
class Rigidbody;

class SpringJoint final : public Behaviour {
    NOCHE_COMPONENT(SpringJoint)
  public:
    SpringJoint() = default;
    SpringJoint(const SpringJoint& o)
        : Behaviour(o),
          connectedBody(o.connectedBody),
          spring(o.spring),
          damper(o.damper),
          minDistance(o.minDistance),
          maxDistance(o.maxDistance),
          anchor(o.anchor),
          connectedAnchor(o.connectedAnchor),
          autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor) {}

    Rigidbody* connectedBody = nullptr;
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    glm::vec3 anchor{0.0f};           // in this body's local space
    glm::vec3 connectedAnchor{0.0f};  // in the connected body's local space, or the world without one
    bool autoConfigureConnectedAnchor = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct PhysicsAccess;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
