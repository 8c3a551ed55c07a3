#pragma once
// Walks its object along the navigation mesh of the world's NavigationSystem.
//
// SetDestination only asks for a path: pathPending is true (and remainingDistance infinite) until the
// next navigation phase works it out: this frame's (after Update and the routines, before LateUpdate)
// when asked before it, else the next frame's. Asked several times meanwhile, the latest point wins, so
// an agent re-aimed every physics step still gets a path every frame. In that phase the agent steers
// at `speed`, changing velocity by at most `acceleration` per second, braking for the end when
// `autoBraking`, and stops once the path left is within `stoppingDistance`.
// Turning towards the way it goes (`angularSpeed`, degrees per second) does not slow the walk.
// A disabled agent does nothing and forgets its path; enabled again it snaps onto the mesh.

#include <cstdint>
#include <limits>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Behaviour {
    NOCHE_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent();
    ~NavMeshAgent() override;
    // A copy takes the settings; it finds its own place on the mesh.
    NavMeshAgent(const NavMeshAgent& o);
    NavMeshAgent& operator=(const NavMeshAgent&) = delete;

    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;      // the object stands this far above the mesh
    int areaMask = kNavAllAreas;  // bit i: may walk area i
    bool updatePosition = true;   // false: the agent simulates, the transform stays
    bool updateRotation = true;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // False when the agent is not active or not on the mesh.
    bool SetDestination(const glm::vec3& target);
    // The point asked for; once the path is known, the end of the path.
    glm::vec3 destination() const;
    bool isStopped() const;
    void setIsStopped(bool stopped);
    // Length of the path left; infinity while the path is pending, 0 with no path.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    glm::vec3 velocity() const;
    // Where the agent stands on the mesh (the transform follows when updatePosition).
    glm::vec3 nextPosition() const;
    // The corner the agent is heading for.
    glm::vec3 steeringTarget() const;
    bool isOnNavMesh() const;
    // Moves the agent onto the mesh at the point nearest to `position` without walking; the path is
    // dropped. False when no mesh lies near.
    bool Warp(const glm::vec3& position);
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The navigation phase of a frame.
    void Tick(NavigationSystem& navigation, float dt);
    void Detach();

private:
    struct State;
    bool Place(NavigationSystem& navigation, const glm::vec3& near);
    void ComputePath(NavigationSystem& navigation);
    void Move(NavigationSystem& navigation, float dt);
    void WriteTransform();
    // Where the corridor stands, on the surface of the polygon it stands on.
    glm::vec3 CorridorPosition(const NavMesh& mesh) const;

    std::unique_ptr<State> state_;
};

}  // namespace engine
