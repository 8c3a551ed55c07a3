// The collider-mover: collide and slide, with step-up onto ledges.
#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/Access.h"
#include "engine/physics/bullet/Queries.h"

namespace engine {

namespace bullet {
namespace {

struct Mover {
    Backend& backend;
    CharacterController& cc;
    PhysicsProxy& proxy;
    btConvexShape& shape;
    QueryFilter filter;
    std::vector<ControllerHit>& hits;
    float gap = 0.005f;
    float cosLimit = 0.7071f;
    float radius = 0.5f;
    bool ledge = false;  // the sideways part was stopped by something low enough to step onto

    struct Touch {
        bool hit = false;
        float travel = 0.0f;
        glm::vec3 point{0.0f}, normal{0.0f};
        Collider* collider = nullptr;
    };

    bool Walkable(const glm::vec3& n) const { return n.y >= cosLimit - 1e-4f; }

    // Moves the capsule from pos along delta until it touches something, stopping `gap` short of it.
    Touch Sweep(glm::vec3& pos, const glm::vec3& delta) {
        Touch t;
        const float len = glm::length(delta);
        if (len < 1e-6f) return t;
        SweepHits cb;
        cb.f = filter;
        cb.skip = proxy.object.get();
        ClosestSweep(backend, shape, btTransform(btQuaternion::getIdentity(), ToBt(pos)),
                     btTransform(btQuaternion::getIdentity(), ToBt(pos + delta)), cb);
        const glm::vec3 dir = delta / len;
        if (!cb.collider) {
            pos += delta;
            t.travel = len;
            return t;
        }
        t.hit = true;
        t.travel = std::max(cb.m_closestHitFraction * len - gap, 0.0f);
        pos += dir * t.travel;
        t.point = ToGlm(cb.point);
        t.normal = ToGlm(cb.normal);
        const float nl = glm::length(t.normal);
        t.normal = nl > 1e-6f ? t.normal / nl : -dir;
        if (glm::dot(t.normal, dir) > 0) t.normal = -t.normal;
        t.collider = cb.collider;
        ControllerHit h;
        h.controller = &cc;
        h.collider = cb.collider;
        h.gameObject = &cb.collider->gameObject();
        h.point = t.point;
        h.normal = t.normal;
        h.moveDirection = dir;
        h.moveLength = t.travel;
        hits.push_back(h);
        return t;
    }

    // Pushes the capsule out of anything it is sunk in (after a teleport, or a body moved into it).
    void Recover(glm::vec3& pos) {
        for (int i = 0; i < 4; ++i) {
            proxy.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            backend.dyn.updateSingleAabb(proxy.object.get());
            OverlapHits cb;
            cb.f = filter;
            cb.f.ignoreTriggers = true;
            cb.self = proxy.object.get();
            backend.dyn.contactTest(proxy.object.get(), cb);
            if (!cb.penetrating) return;
            pos += ToGlm(cb.push) + glm::normalize(ToGlm(cb.push)) * gap;
        }
    }

    // Horizontal part: slide along walls; walkable slopes low enough to step on are walked up.
    std::uint32_t Side(glm::vec3& pos, const glm::vec3& delta, float footY) {
        std::uint32_t flags = kCollisionNone;
        glm::vec3 remaining = delta;
        for (int i = 0; i < 4; ++i) {
            // What is left after a slide may be too little to be worth another sweep.
            const float len = glm::length(remaining);
            if (len < 1e-4f) break;
            Touch t = Sweep(pos, remaining);
            if (!t.hit) break;
            glm::vec3 n = t.normal;
            const bool low = t.point.y <= footY + cc.stepOffset + 0.02f;
            const bool climbable = Walkable(n) && low;
            if (!climbable) {
                flags |= kCollisionSides;
                // Where the lower hemisphere meets an edge, the normal tells the edge's height.
                if (n.y >= 0.0f && (low || radius * (1.0f - n.y) <= cc.stepOffset + 0.02f)) ledge = true;
                n.y = 0;
                const float hl = glm::length(n);
                if (hl < 1e-4f) break;
                n /= hl;
            }
            glm::vec3 rest = remaining * (1.0f - t.travel / len);
            rest -= n * glm::dot(rest, n);
            if (!climbable) rest.y = 0;
            if (glm::dot(rest, delta) <= 0) break;
            remaining = rest;
        }
        return flags;
    }

    // Downward part: stop on walkable ground, slide down what is too steep to stand on.
    std::uint32_t Down(glm::vec3& pos, float distance, glm::vec3* landNormal) {
        std::uint32_t flags = kCollisionNone;
        glm::vec3 remaining(0, -distance, 0);
        for (int i = 0; i < 4; ++i) {
            const float len = glm::length(remaining);
            if (len < 1e-4f) break;
            Touch t = Sweep(pos, remaining);
            if (!t.hit) break;
            flags |= kCollisionBelow;
            if (landNormal) *landNormal = t.normal;
            if (Walkable(t.normal)) break;
            glm::vec3 rest = remaining * (1.0f - t.travel / len);
            rest -= t.normal * glm::dot(rest, t.normal);
            if (rest.y >= 0) break;
            remaining = rest;
        }
        return flags;
    }
};

}  // namespace
}  // namespace bullet

std::uint32_t PhysicsWorld::MoveController(CharacterController& cc, const glm::vec3& displacement) {
    bullet::Backend& m = *backend_;
    PhysicsProxy* p = PhysicsAccess::Proxy(cc);
    if (!p || !cc.isActiveAndEnabled()) return kCollisionNone;
    m.FlushPending();
    if (!p->object || !p->inWorld || !p->shape) return kCollisionNone;
    Transform& t = cc.transform();
    bool teleported = false;
    if (t.version() != p->version) {
        teleported = true;
        if (AbsScale(t) != p->scale)
            m.BuildProxy(*p);
        else
            m.PlaceProxy(*p);
        p->version = t.version();
    }
    if (glm::length(displacement) < cc.minMoveDistance) {
        PhysicsAccess::SetMoveResult(cc, PhysicsAccess::Flags(cc), glm::vec3(0.0f));
        return PhysicsAccess::Flags(cc);
    }

    // Hit lists kept from move to move; a behaviour moving another mover from its hit callback finds
    // them taken and gets fresh ones.
    std::vector<ControllerHit> hits = std::move(m.moverHits), spare = std::move(m.moverSpareHits);
    hits.clear();
    const auto* capsule = static_cast<const btCapsuleShape*>(p->shape.get());
    bullet::Mover mv{m,
                     cc,
                     *p,
                     *static_cast<btConvexShape*>(p->shape.get()),
                     bullet::MakeFilter(m, kAllLayers, QueryTriggers::Ignore),
                     hits};
    mv.filter.mover = &cc;
    mv.gap = std::clamp(cc.skinWidth * 0.1f, 0.001f, 0.01f);
    mv.cosLimit = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    mv.radius = capsule->getRadius();
    const float halfHeight = capsule->getHalfHeight() + capsule->getRadius();

    const glm::vec3 start = t.TransformPoint(cc.center());
    glm::vec3 origin = start;
    if (teleported || p->recover) mv.Recover(origin);
    p->recover = false;
    const float footY = origin.y - halfHeight;
    const glm::vec3 horizontal(displacement.x, 0, displacement.z);
    const float up = std::max(displacement.y, 0.0f), down = std::max(-displacement.y, 0.0f);

    glm::vec3 pos = origin;
    std::uint32_t flags = kCollisionNone;
    // Up (by the move's own rise plus any step-up, as far as a ceiling allows), across, then down by
    // as much as was risen for the step and the move's own fall.
    auto attempt = [&](float stepUp) {
        pos = origin;
        flags = kCollisionNone;
        mv.hits.clear();
        mv.ledge = false;
        float lifted = 0.0f;
        if (up + stepUp > 0) {
            bullet::Mover::Touch u = mv.Sweep(pos, glm::vec3(0, up + stepUp, 0));
            lifted = u.travel;
            if (u.hit && up > 0 && lifted < up) flags |= kCollisionAbove;
        }
        const float stepLifted = std::max(lifted - up, 0.0f);
        if (glm::length(horizontal) > 0) flags |= mv.Side(pos, horizontal, footY);
        glm::vec3 land(0, 1, 0);
        flags |= mv.Down(pos, stepLifted + down, &land);
        return std::pair<float, glm::vec3>(stepLifted, land);
    };
    attempt(0.0f);
    // Only a move stopped by something low enough to step onto tries again with a step-up. The step is
    // kept if it got farther and, having lifted the capsule, left it on ground it can stand on.
    const bool stepping = glm::length(horizontal) > 1e-6f && displacement.y <= 0 && cc.stepOffset > 0;
    if (stepping && mv.ledge) {
        const glm::vec3 plainPos = pos;
        const std::uint32_t plainFlags = flags;
        std::swap(hits, spare);
        const auto [stepLifted, land] = attempt(cc.stepOffset);
        const glm::vec3 along = glm::normalize(horizontal);
        const bool farther = glm::dot(pos - plainPos, along) > 1e-4f;
        const bool standing = !(stepLifted > 0 && pos.y > origin.y + 1e-3f && !mv.Walkable(land));
        if (!farther || !standing) {
            pos = plainPos;
            flags = plainFlags;
            std::swap(hits, spare);
        }
    }

    t.setPosition(t.position() + (pos - start));
    m.PlaceProxy(*p);
    p->version = t.version();
    const float dt = world_.time().deltaTime();
    PhysicsAccess::SetMoveResult(cc, flags, dt > 0 ? (pos - start) / dt : glm::vec3(0.0f));

    // Only the behaviours on the mover's object whose class overrides the hit callback hear it.
    GameObject& g = cc.gameObject();
    const std::vector<Behaviour*>& listeners = g.BehavioursWith(kCbControllerHit);
    for (const ControllerHit& h : hits)
        for (std::size_t i = 0; i < listeners.size(); ++i)  // index: a callback may add components
            if (Behaviour* b = listeners[i]; !b->IsDestroyed()) b->OnControllerColliderHit(h);
    m.moverHits = std::move(hits);
    m.moverSpareHits = std::move(spare);
    return flags;
}

}  // namespace engine
