#pragma once
// Shapes that take part in physics. A collider on an object with a Rigidbody (or under one) is part of
// that body; on its own it is static, and if its transform is moved the physics world follows it.
// Triggers report overlaps instead of blocking.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class PhysicsWorld;
struct PhysicsAccess;
class Rigidbody;
struct PhysicsProxy;

class Collider : public Behaviour {
    NOCHE_COMPONENT(Collider)
  public:
    Collider() = default;
    Collider(const Collider& o) : Behaviour(o), isTrigger_(o.isTrigger_), center_(o.center_) {}

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c);

    // The body this collider belongs to, if any.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The shape changed: the physics world rebuilds it before its next use.
    void ShapeChanged();

  private:
    friend struct PhysicsAccess;
    friend class CharacterController;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    PhysicsWorld* physics_ = nullptr;
    PhysicsProxy* proxy_ = nullptr;
};

class BoxCollider final : public Collider {
    NOCHE_COMPONENT(BoxCollider)
  public:
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& s) {
        size_ = s;
        ShapeChanged();
    }

  private:
    glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
    NOCHE_COMPONENT(SphereCollider)
  public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

  private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
    NOCHE_COMPONENT(CapsuleCollider)
  public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    // Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void setDirection(int d) {
        direction_ = d;
        ShapeChanged();
    }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A static triangle mesh, in the object's local space.
class MeshCollider final : public Collider {
    NOCHE_COMPONENT(MeshCollider)
  public:
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
