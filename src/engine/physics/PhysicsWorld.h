#pragma once
// The physics of one World, on Bullet. Created after the World it serves (and destroyed before it):
//
//   engine::World world;
//   engine::PhysicsWorld physics(world);   // joins the world's subsystems
//
// Each physics step: moved colliders and kinematic bodies are pushed in, the simulation advances by the
// fixed step, dynamic bodies write their pose back, then trigger and collision callbacks go out to the
// behaviours that override them.
// Queries hit trigger volumes unless asked not to.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

namespace bullet {
struct Backend;
}

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    Transform* transform() const;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its body, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // pointing away from the other collider
    glm::vec3 relativeVelocity{0.0f};  // the other's velocity minus ours
};

class PhysicsWorld final : public Subsystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    // Layers a and b pass through each other when ignore is true.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                 std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    bool Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                  std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider along the ray (one hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // The same into the caller's list (cleared first), which keeps its capacity for the next query.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                       std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Sweeps a sphere along the ray; the first collider it touches.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
    // Sweeps a capsule whose sphere centres are point1 and point2.
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                     const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                     std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // Brings Bullet up to date with moved or changed colliders; queries and steps do it themselves.
    void SyncTransforms();

    void FixedStep(World&) override;
    void OnObjectDestroyed(GameObject& object) override;

    // Called by the physics components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void BodyChanged(Rigidbody& b);
    void AddJoint(SpringJoint& j);
    void RemoveJoint(SpringJoint& j);
    std::uint32_t MoveController(CharacterController& c, const glm::vec3& displacement);

  private:
    // The Bullet side lives in physics/bullet/, private to this module. It reaches the backend, and the
    // fields of the physics components that only it may touch, through PhysicsAccess alone.
    friend struct PhysicsAccess;
    World& world_;
    std::unique_ptr<bullet::Backend> backend_;
};

}  // namespace engine
