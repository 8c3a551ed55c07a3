#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

NOCHE_REGISTER(NavMeshAgent, engine::Field("speed", &NavMeshAgent::speed),
               engine::Field("angularSpeed", &NavMeshAgent::angularSpeed),
               engine::Field("acceleration", &NavMeshAgent::acceleration),
               engine::Field("stoppingDistance", &NavMeshAgent::stoppingDistance),
               engine::Field("autoBraking", &NavMeshAgent::autoBraking),
               engine::Field("radius", &NavMeshAgent::radius), engine::Field("height", &NavMeshAgent::height),
               engine::Field("baseOffset", &NavMeshAgent::baseOffset),
               engine::Field("areaMask", &NavMeshAgent::areaMask),
               engine::Field("updatePosition", &NavMeshAgent::updatePosition),
               engine::Field("updateRotation", &NavMeshAgent::updateRotation),
               engine::Operation("ResetPath", &NavMeshAgent::ResetPath))

namespace {
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 64;
// Moves of the transform by others beyond this are teleports: the agent finds its place again.
constexpr float kTeleportDistance = 1.0f;
constexpr float kArrived = 1e-4f;
}  // namespace

struct NavMeshAgent::State {
    State() { corridor.init(kMaxPathPolys); }
    NavigationSystem* navigation = nullptr;
    std::uint64_t meshVersion = 0;
    bool onMesh = false;
    dtPathCorridor corridor;
    glm::vec3 position{0.0f};  // on the mesh
    glm::vec3 velocity{0.0f};
    float currentSpeed = 0.0f;
    glm::vec3 destination{0.0f};
    glm::vec3 steering{0.0f};
    bool written = false;
    glm::vec3 lastWritten{0.0f};
    bool pending = false;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    bool stopped = false;
    float remaining = 0.0f;
};

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<State>()) {}
NavMeshAgent::~NavMeshAgent() = default;

NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      speed(o.speed),
      angularSpeed(o.angularSpeed),
      acceleration(o.acceleration),
      stoppingDistance(o.stoppingDistance),
      autoBraking(o.autoBraking),
      radius(o.radius),
      height(o.height),
      baseOffset(o.baseOffset),
      areaMask(o.areaMask),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation),
      state_(std::make_unique<State>()) {}

// ---- lifecycle ---------------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
    State& s = *state_;
    s.navigation = world().GetSubsystem<NavigationSystem>();
    if (!s.navigation) return;
    s.navigation->AddAgent(*this);
    if (Place(*s.navigation, transform().position() - glm::vec3(0, baseOffset, 0))) WriteTransform();
}

void NavMeshAgent::OnDisable() {
    // Forget the system too: it may be gone before this agent is enabled again or destroyed.
    if (state_->navigation) state_->navigation->RemoveAgent(*this);
    state_->navigation = nullptr;
    ResetPath();
    state_->onMesh = false;
    state_->velocity = glm::vec3(0.0f);
    state_->currentSpeed = 0.0f;
}

void NavMeshAgent::OnDestroy() {
    if (state_->navigation) state_->navigation->RemoveAgent(*this);
    state_->navigation = nullptr;
}

void NavMeshAgent::Detach() {
    state_->navigation = nullptr;
    state_->onMesh = false;
}

// ---- requests ----------------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    State& s = *state_;
    if (!isActiveAndEnabled() || !s.navigation) return false;
    if (!s.onMesh && !Place(*s.navigation, transform().position() - glm::vec3(0, baseOffset, 0)))
        return false;
    s.destination = target;
    s.pending = true;
    return true;
}

glm::vec3 NavMeshAgent::destination() const {
    return state_->destination;
}
bool NavMeshAgent::isStopped() const {
    return state_->stopped;
}
void NavMeshAgent::setIsStopped(bool stopped) {
    state_->stopped = stopped;
}
bool NavMeshAgent::pathPending() const {
    return state_->pending;
}
bool NavMeshAgent::hasPath() const {
    return state_->hasPath;
}
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return state_->status;
}
glm::vec3 NavMeshAgent::velocity() const {
    return state_->velocity;
}
glm::vec3 NavMeshAgent::nextPosition() const {
    return state_->position;
}
glm::vec3 NavMeshAgent::steeringTarget() const {
    return state_->hasPath ? state_->steering : state_->position;
}
bool NavMeshAgent::isOnNavMesh() const {
    return state_->onMesh;
}

float NavMeshAgent::remainingDistance() const {
    if (state_->pending) return kInfinity;
    return state_->hasPath ? state_->remaining : 0.0f;
}

void NavMeshAgent::ResetPath() {
    State& s = *state_;
    s.pending = false;
    s.hasPath = false;
    s.status = NavMeshPathStatus::Invalid;
    s.remaining = 0.0f;
    if (s.onMesh) s.corridor.reset(s.corridor.getFirstPoly(), &s.position.x);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    State& s = *state_;
    if (!isActiveAndEnabled() || !s.navigation || !Place(*s.navigation, position)) return false;
    ResetPath();
    s.velocity = glm::vec3(0.0f);
    s.currentSpeed = 0.0f;
    WriteTransform();
    return true;
}

// ---- the navigation phase ----------------------------------------------------------------------------

bool NavMeshAgent::Place(NavigationSystem& navigation, const glm::vec3& near) {
    State& s = *state_;
    s.onMesh = false;
    NavMesh* mesh = navigation.navMesh();
    if (!mesh) return false;
    dtQueryFilter filter;
    MakeNavFilter(areaMask, filter);
    const glm::vec3 ext = mesh->searchExtents();
    dtPolyRef ref = 0;
    glm::vec3 p;
    if (dtStatusFailed(mesh->query()->findNearestPoly(&near.x, &ext.x, &filter, &ref, &p.x)) || !ref)
        return false;
    s.corridor.reset(ref, &p.x);
    s.position = p;
    s.meshVersion = navigation.meshVersion();
    s.onMesh = true;
    return true;
}

void NavMeshAgent::Tick(NavigationSystem& navigation, float dt) {
    State& s = *state_;
    s.navigation = &navigation;
    const glm::vec3 offset(0, baseOffset, 0);
    NavMesh* mesh = navigation.navMesh();
    if (!mesh) {
        s.onMesh = false;
        return;
    }
    if (!s.onMesh || s.meshVersion != navigation.meshVersion()) {
        // A new mesh (or none before): find our place, and ask again for the path we had.
        const glm::vec3 from = updatePosition || !s.onMesh ? transform().position() - offset : s.position;
        if (!Place(navigation, from)) return;
        if (s.hasPath) s.pending = true;
        WriteTransform();
    } else if (updatePosition && s.written &&
               glm::distance(transform().position(), s.lastWritten) > kArrived) {
        // Someone else moved the object.
        const glm::vec3 moved = transform().position() - offset;
        if (glm::distance(moved, s.position) < kTeleportDistance) {
            dtQueryFilter filter;
            MakeNavFilter(areaMask, filter);
            s.corridor.movePosition(&moved.x, mesh->query(), &filter);
            s.position = CorridorPosition(*mesh);
        } else {
            const bool hadPath = s.hasPath || s.pending;
            if (!Place(navigation, moved)) return;
            if (hadPath) s.pending = true;
        }
    }
    // The latest request wins, whenever in the frame it came: one asked again every physics step (a chase)
    // must still get its path, at any frame rate.
    if (s.pending) ComputePath(navigation);
    Move(navigation, dt);
    WriteTransform();
}

void NavMeshAgent::ComputePath(NavigationSystem& navigation) {
    State& s = *state_;
    s.pending = false;
    s.hasPath = false;
    s.status = NavMeshPathStatus::Invalid;
    s.remaining = 0.0f;
    NavMesh* mesh = navigation.navMesh();
    dtNavMeshQuery* q = mesh->query();
    dtQueryFilter filter;
    MakeNavFilter(areaMask, filter);
    const glm::vec3 ext = mesh->searchExtents();
    dtPolyRef endRef = 0;
    glm::vec3 end;
    const dtPolyRef startRef = s.corridor.getFirstPoly();
    if (!startRef || dtStatusFailed(q->findNearestPoly(&s.destination.x, &ext.x, &filter, &endRef, &end.x)) ||
        !endRef) {
        s.corridor.reset(startRef, &s.position.x);
        return;
    }
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        q->findPath(startRef, endRef, &s.position.x, &end.x, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) {
        s.corridor.reset(startRef, &s.position.x);
        return;
    }
    const bool partial = polys[npolys - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (partial) q->closestPointOnPoly(polys[npolys - 1], &s.destination.x, &end.x, nullptr);
    s.corridor.setCorridor(&end.x, polys, npolys);
    s.destination = end;
    s.hasPath = true;
    s.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

void NavMeshAgent::Move(NavigationSystem& navigation, float dt) {
    State& s = *state_;
    dtNavMeshQuery* q = navigation.navMesh()->query();
    dtQueryFilter filter;
    MakeNavFilter(areaMask, filter);

    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = 0;
    auto measure = [&] {
        n = s.hasPath ? s.corridor.findCorners(corners, flags, refs, kMaxCorners, q, &filter) : 0;
        float d = 0.0f;
        glm::vec3 p = s.position;
        for (int i = 0; i < n; ++i) {
            const glm::vec3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
            d += glm::distance(p, c);
            p = c;
        }
        // More corners than we look at: the length is not known, as the usual engines report it.
        if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END)) d = kInfinity;
        s.remaining = d;
        s.steering = n > 0 ? glm::vec3(corners[0], corners[1], corners[2]) : s.position;
    };
    measure();

    // Aim a hair inside the stopping distance, so "remainingDistance <= stoppingDistance" comes true.
    const float aim = std::max(0.0f, stoppingDistance - 1e-3f);
    const float left = s.hasPath ? std::max(0.0f, s.remaining - aim) : 0.0f;
    float target = (s.stopped || !s.hasPath || left <= kArrived) ? 0.0f : speed;
    if (autoBraking && s.hasPath)
        target = std::min(target, std::sqrt(2.0f * std::max(acceleration, 0.0f) * left));
    const float step = std::max(acceleration, 0.0f) * dt;
    s.currentSpeed = s.currentSpeed < target ? std::min(target, s.currentSpeed + step)
                                             : std::max(target, s.currentSpeed - step);
    // Without a path, or arrived, there is nothing to walk along.
    if (!s.hasPath || n == 0 || left <= kArrived) s.currentSpeed = std::min(s.currentSpeed, target);
    float budget = std::min(s.currentSpeed * dt, s.hasPath ? left : 0.0f);
    if (!(budget > 0.0f)) {
        s.velocity = glm::vec3(0.0f);
        if (left <= kArrived) s.currentSpeed = 0.0f;
        return;
    }

    // Walk the straightened path by this frame's distance, corner by corner, so corners are not cut.
    const glm::vec3 from = s.position;
    glm::vec3 p = s.position;
    for (int i = 0; i < n && budget > 0.0f; ++i) {
        const glm::vec3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        const float d = glm::distance(p, c);
        if (d <= budget) {
            p = c;
            budget -= d;
        } else {
            p += (c - p) * (budget / d);
            budget = 0.0f;
        }
    }
    s.corridor.movePosition(&p.x, q, &filter);
    s.position = CorridorPosition(*navigation.navMesh());
    s.velocity = dt > 0.0f ? (s.position - from) / dt : glm::vec3(0.0f);
    measure();
    if (s.hasPath && s.remaining - aim <= kArrived && !autoBraking) s.currentSpeed = 0.0f;

    if (updateRotation && angularSpeed > 0.0f) {
        const glm::vec2 flat(s.velocity.x, s.velocity.z);
        if (glm::length(flat) > 1e-3f) {
            const glm::vec3 fwd = transform().forward();
            const float current = std::atan2(fwd.x, fwd.z);
            const float wanted = std::atan2(flat.x, flat.y);
            float delta = std::remainder(wanted - current, 2.0f * 3.14159265358979f);
            const float maxTurn = glm::radians(angularSpeed) * dt;
            delta = std::clamp(delta, -maxTurn, maxTurn);
            transform().setRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
        }
    }
}

glm::vec3 NavMeshAgent::CorridorPosition(const NavMesh& mesh) const {
    const dtPathCorridor& c = state_->corridor;
    glm::vec3 p(c.getPos()[0], c.getPos()[1], c.getPos()[2]);
    float h = p.y;
    if (mesh.SurfaceHeight(c.getFirstPoly(), p, h)) p.y = h;
    return p;
}

void NavMeshAgent::WriteTransform() {
    State& s = *state_;
    if (!updatePosition) return;
    const glm::vec3 p = s.position + glm::vec3(0, baseOffset, 0);
    transform().setPosition(p);
    s.lastWritten = p;
    s.written = true;
}

}  // namespace engine
