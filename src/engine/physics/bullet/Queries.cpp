/*
 * Answers rays, sweeps and overlaps by casting through Bullet callbacks that filter objects and
 * turn what they hit back into Colliders. The public queries flush pending shapes and placements
 * before they cast, since the callbacks read both straight from the Bullet objects. Closest casts
 * walk the broadphase trees here, nearest box first, and share one number with their callback: the
 * closest hit fraction, which shrinks as hits come in and cuts off the rest of the walk.
 * RaycastAll and OverlapSphere need more than the nearest hit, so they go through Bullet's own
 * rayTest and contactTest.
 */
#include "engine/physics/bullet/Queries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace bullet {

// Rays of "infinite" length stop here; the house is far smaller.
constexpr float kLongestRay = 1.0e5f;

bool QueryFilter::LayerOk(int layer) const {
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined.
    if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) return false;
    return !mover || backend->LayersMeet(mover->gameObject().layer(), layer);
}

// Keeps a mover from being stopped by its own colliders, whether on its object or on one below it.
bool QueryFilter::Own(const Collider* c) const {
    if (!mover) return false;
    return c->transform().IsChildOf(mover->transform()) || &c->gameObject() == &mover->gameObject();
}

bool QueryFilter::ObjectOk(const btCollisionObject* o) const {
    Tag t = TagOf(o);
    // A compound may hold colliders of several layers, so a body passes here as a whole and
    // Resolve checks layer and ownership once the child that was hit is known. A shapeless body
    // has just its placeholder and cannot be hit.
    if (t.body) return !t.body->shapeless;
    if (!t.proxy || !t.proxy->collider) return false;
    if (ignoreTriggers && t.proxy->trigger) return false;
    if (!LayerOk(t.proxy->layer)) return false;
    return !Own(t.proxy->collider);
}

Collider* QueryFilter::Resolve(const btCollisionObject* o, int child) const {
    Tag t = TagOf(o);
    // A proxy has already been through the layer and ownership checks in ObjectOk, so it needs no
    // second look.
    if (t.proxy) return t.proxy->collider;
    if (!t.body || t.body->solids.empty()) return nullptr;
    // The child number indexes solids, which must stay in the order of the compound's children. A
    // hit without shape information arrives as -1 and is put down to the first collider.
    if (child < 0 || child >= static_cast<int>(t.body->solids.size())) child = 0;
    const PhysicsProxy* p = t.body->solids[static_cast<std::size_t>(child)];
    if (!LayerOk(p->layer) || Own(p->collider)) return nullptr;
    return p->collider;
}

// Leaves mover alone: a controller's move sets it on the returned filter, which turns on the layer
// matrix and the ownership test.
QueryFilter MakeFilter(const Backend& backend, std::uint32_t mask, QueryTriggers triggers) {
    QueryFilter f;
    f.backend = &backend;
    f.mask = mask;
    f.ignoreTriggers = triggers == QueryTriggers::Ignore;
    return f;
}

bool SweepHits::needsCollision(btBroadphaseProxy* p) const {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o != skip && f.ObjectOk(o);
}

btScalar SweepHits::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
    // For a compound, Bullet puts the child's index in the triangle index. For a mesh it is a real
    // triangle number, which does no harm because Resolve ignores it for proxies.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = f.Resolve(r.m_hitCollisionObject, child);
    // Handing back the unchanged fraction keeps the cast at its present length, so a collider
    // filtered out here does not hide what stands behind it.
    if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Used as a world position: the mover compares its height with that of its own foot.
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
}

bool OverlapHits::needsCollision(btBroadphaseProxy* p) const {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o != self && f.ObjectOk(o);
}

btScalar OverlapHits::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                      const btCollisionObjectWrapper* w1, int, int i1) {
    // Bullet may put the probe on either side of the pair, so the other object, its child index
    // and the sign of the normal all depend on which side it took.
    const bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = f.Resolve(other, selfFirst ? i1 : i0);
    if (!c) return 0;
    // Called once per contact point, so a collider touched at several points would otherwise be
    // listed several times.
    if (found && std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
    if (cp.getDistance() < -1e-4f) {
        // The normal points from the second object toward the first.
        btVector3 out = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Adds up the way out over the contacts: a distance of -0.03 with the normal pointing up
        // adds 0.03 upward. Depths up to 0.0001 count as mere touching, so a mover at rest is not
        // pushed.
        push += out * -cp.getDistance();
        penetrating = true;
    }
    return 0;
}

namespace {

// Works in two modes: the nearest hit goes to best, or, with all set, each accepted hit goes to
// hits. Hits arrive by two routes, boxes from needsCollision and other shapes from
// addSingleResult, and both routes must fill the same fields.
struct RayHits : btCollisionWorld::RayResultCallback {
    QueryFilter f;
    bool all = false;
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    // Mutable because needsCollision, const in Bullet's interface, records box hits.
    mutable Hit best{nullptr, 1.0f, btVector3(0, 0, 0)};
    mutable std::vector<Hit> hits;
    btVector3 from{0, 0, 0}, to{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (!f.ObjectOk(o)) return false;
        // Most of a house is boxes: answer those here, exactly and without Bullet's general convex cast.
        const Tag t = TagOf(o);
        // True hands the object to Bullet's ray test. That covers bodies too, as their compounds
        // carry no proxy tag.
        if (!t.proxy || !t.proxy->shape || t.proxy->shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const btVector3 half = static_cast<const btBoxShape*>(t.proxy->shape.get())->getHalfExtentsWithMargin();
        // In the box's own frame the ray is a + t * d with t from 0 to 1, and the box is three
        // pairs of planes at -half and +half.
        const btTransform inv = o->getWorldTransform().inverse();
        const btVector3 a = inv * from, d = inv * to - a;
        float enter = 0.0f, leave = 1.0f;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Running parallel to this pair of planes, the ray is between them for its whole
            // length or not at all; dividing by d would blow up.
            if (std::abs(d[i]) < 1e-12f) {
                if (a[i] < -half[i] || a[i] > half[i]) return false;
                continue;
            }
            // With half 1, a = -3 and d = 4, t0 is 0.5 and t1 is 1: the ray enters through the
            // negative face halfway along, so the normal's sign is -1. Coming from a = 3 with d =
            // -4, the two come out swapped and the sign turns to +1.
            float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
            float s = -1.0f;
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.0f;
            }
            // The ray is inside the box once it has passed the last of its entry planes, so the
            // largest t0 is the hit and its axis gives the normal.
            if (t0 > enter) {
                enter = t0;
                axis = i;
                sign = s;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        if (axis < 0) return false;  // the ray starts inside: like Bullet, no hit
        btVector3 local(0, 0, 0);
        local[axis] = sign;
        const btVector3 n = o->getWorldTransform().getBasis() * local;
        // From here on the box is fully answered, and the false at the end keeps Bullet from
        // testing it again.
        if (all) {
            hits.push_back({t.proxy->collider, enter, n});
        } else if (enter < best.fraction || !best.collider) {
            // The test for an empty best lets in a hit at exactly 1, the very end of the ray,
            // which is not less than the starting fraction.
            best = {t.proxy->collider, enter, n};
            auto* self = const_cast<RayHits*>(this);
            // The tree walk reads this fraction, so a box hit has to shorten it just as
            // addSingleResult does for other shapes.
            self->m_closestHitFraction = enter;
            self->m_collisionObject = o;
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.Resolve(r.m_collisionObject, child);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            hits.push_back({c, r.m_hitFraction, n});
            // In this mode the fraction is left as it was, so a near hit does not stop farther
            // ones from being reported.
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = {c, r.m_hitFraction, n};
        return r.m_hitFraction;
    }
};

// Fraction of the segment (from, from + 1/inv) at which it enters the box lo..hi, or -1 when it misses
// the box before `limit`.
inline float EnterBox(const btVector3& lo, const btVector3& hi, const btVector3& from, const btVector3& inv,
                      float limit) {
    // For a box from 2 to 4 on a ray from 0 to 10, inv is 0.1 and the entry is 0.2; with limit 0.1
    // the entry lies past leave and the answer is -1. A start inside the box gives 0, so a miss
    // needs a negative value.
    float enter = 0.0f, leave = limit;
    for (int i = 0; i < 3; ++i) {
        float a = (lo[i] - from[i]) * inv[i], b = (hi[i] - from[i]) * inv[i];
        if (a > b) std::swap(a, b);
        enter = a > enter ? a : enter;
        leave = b < leave ? b : leave;
    }
    return enter <= leave ? enter : -1.0f;
}

// Visits the broadphase leaves a cast from..to reaches, nearest first, skipping whatever lies beyond
// `closest` (the fraction of the cast the visits shrink as they find hits). The cast shape's bounds
// about its origin are shapeLo..shapeHi (zero for a ray). Bullet's own walk of these trees fixes the
// cast's length before it starts, so it visits everything the whole cast crosses.
template <class Visit>
void WalkNearestFirst(Backend& backend, const btVector3& from, const btVector3& to, const btVector3& shapeLo,
                      const btVector3& shapeHi, const btScalar& closest, Visit&& visit) {
    const btVector3 d = to - from;
    btVector3 inv;
    // A large finite number stands in for the inverse of zero. Between the planes it gives a
    // hugely negative and a hugely positive value, which restrict nothing; outside, both have the
    // same sign and the box is missed. True infinity would give NaN for a start exactly on a
    // plane.
    for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0.0f ? btScalar(1e30) : 1.0f / d[i];
    auto enter = [&](const btDbvtNode* n, float limit) {
        // Growing the node's box by the cast shape's bounds lets the shape be treated as a point:
        // if it reaches 0.5 ahead of its origin, a box at 5 is met when the origin is at 4.5.
        return EnterBox(n->volume.Mins() - shapeHi, n->volume.Maxs() - shapeLo, from, inv, limit);
    };
    // The stack lives in the backend so its memory serves cast after cast. A visit must therefore
    // not start another walk, which would clear it.
    auto& stack = backend.castStack;
    // The tree of things at rest first: a wall close by then rules out most moving bodies too.
    for (const btDbvt* set : {&backend.broadphase.m_sets[1], &backend.broadphase.m_sets[0]}) {
        if (!set->m_root) continue;
        // Since closest is a reference, the second tree starts with whatever the first has already
        // cut it down to.
        const float e = enter(set->m_root, closest);
        if (e < 0.0f) continue;
        stack.clear();
        stack.push_back({set->m_root, e});
        while (!stack.empty()) {
            const auto [node, at] = stack.back();
            stack.pop_back();
            // Hits found since this node was pushed may have made it too far away. At 0 nothing
            // can be nearer, and the rest of the stack just drains.
            if (at > closest || closest <= 0.0f) continue;
            if (node->isleaf()) {
                visit(static_cast<btBroadphaseProxy*>(node->data));
                continue;
            }
            const float e0 = enter(node->childs[0], closest), e1 = enter(node->childs[1], closest);
            // The nearer child goes on top.
            const int nearer = e0 >= 0.0f && (e1 < 0.0f || e0 <= e1) ? 0 : 1;
            const float en = nearer == 0 ? e0 : e1, ef = nearer == 0 ? e1 : e0;
            if (ef >= 0.0f) stack.push_back({node->childs[1 - nearer], ef});
            if (en >= 0.0f) stack.push_back({node->childs[nearer], en});
        }
    }
}

// The closest hit along cb.from..cb.to.
void ClosestRay(Backend& backend, RayHits& cb) {
    const btTransform fromT(btMatrix3x3::getIdentity(), cb.from), toT(btMatrix3x3::getIdentity(), cb.to);
    const btVector3 zero(0, 0, 0);
    cb.m_closestHitFraction = 1.0f;
    // The callback's own fraction is passed by reference, which is how a hit prunes the nodes
    // still waiting.
    WalkNearestFirst(backend, cb.from, cb.to, zero, zero, cb.m_closestHitFraction, [&](btBroadphaseProxy* p) {
        if (!cb.needsCollision(p)) return;
        auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
        btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    });
}

// True when a capsule (core segment of half length hh along `up`, radius r) moved from c0 to c1 stays
// clear of a box along one of the box's own axes. Bullet's cast reports touches within 0.001 only, so
// such a box cannot be hit and its far dearer cast is skipped; a still floor under a walker is the
// usual case.
bool ClearOfBox(const btCollisionObject& o, const btVector3& c0, const btVector3& c1, const btVector3& up, float hh,
                float r) {
    // Twice the 0.001 within which Bullet reports a touch, so rounding cannot skip a box it would
    // have reported.
    constexpr float kSlack = 0.002f;
    const btVector3 half = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
    const btMatrix3x3& basis = o.getWorldTransform().getBasis();
    const btVector3& centre = o.getWorldTransform().getOrigin();
    for (int i = 0; i < 3; ++i) {
        const btVector3 a = basis.getColumn(i);
        const float mid = centre.dot(a), p0 = c0.dot(a), p1 = c1.dot(a);
        // How far the capsule extends from its centre along this axis. Upright over a level floor,
        // with hh 0.5 and r 0.3, it is 0.802: a centre staying 0.81 above the floor's top is clear
        // by 0.008. Along the floor's sideways axes hh drops out and 0.302 remains.
        const float reach = hh * std::abs(up.dot(a)) + r + kSlack;
        // The path is straight, so if both ends lie beyond the same face, everything between them
        // does too. Failing this on three axes proves no hit; it leaves the box to Bullet.
        if (std::min(p0, p1) - reach > mid + half[i] || std::max(p0, p1) + reach < mid - half[i]) return true;
    }
    return false;
}

bool Sweep(Backend& backend, btConvexShape& shape, const btTransform& rotation, const glm::vec3& origin,
           const glm::vec3& direction, RaycastHit& hit, float maxDistance, const QueryFilter& f) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away as well.
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    SweepHits cb;
    cb.f = f;
    ClosestSweep(backend, shape, btTransform(rotation.getBasis(), ToBt(origin)),
                 btTransform(rotation.getBasis(), ToBt(origin + dir * dist)), cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // This is how far the shape's origin travels before touching, not the distance to the contact
    // point: fraction 0.25 of a cast of 8 gives 2.
    hit.distance = cb.m_closestHitFraction * dist;
    hit.point = ToGlm(cb.point);
    hit.normal = glm::normalize(ToGlm(cb.normal));
    return true;
}

}  // namespace

// The shape must not turn on the way, because its bounds and its up axis are taken from the start
// alone. The callback's fraction is not reset here, so it should come in fresh.
void ClosestSweep(Backend& backend, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                  SweepHits& cb) {
    btVector3 lo, hi;
    // Taken with the rotation but no translation, as the walk needs bounds about the shape's
    // origin.
    shape.getAabb(btTransform(from.getBasis()), lo, hi);
    // Spheres and capsules, the shapes cast here, can be tested against boxes cheaply first.
    bool rounded = false;
    float hh = 0.0f, r = 0.0f;
    btVector3 up(0, 1, 0);
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        rounded = true;
        // Bullet's half height leaves out the round caps, which r accounts for. A sphere keeps hh
        // at 0 and passes the same test as a capsule without length.
        hh = c.getHalfHeight();
        r = c.getRadius();
        up = from.getBasis().getColumn(c.getUpAxis());
    } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        rounded = true;
        r = static_cast<const btSphereShape&>(shape).getRadius();
    }
    WalkNearestFirst(backend, from.getOrigin(), to.getOrigin(), lo, hi, cb.m_closestHitFraction,
                     [&](btBroadphaseProxy* p) {
                         if (!cb.needsCollision(p)) return;
                         auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
                         // A box inside a compound does not qualify, since the type seen here is
                         // that of the whole object's shape.
                         if (rounded && o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
                             ClearOfBox(*o, from.getOrigin(), to.getOrigin(), up, hh, r))
                             return;
                         btCollisionWorld::objectQuerySingle(&shape, from, to, o, o->getCollisionShape(),
                                                             o->getWorldTransform(), cb, 0.0f);
                     });
}

}  // namespace bullet

using bullet::kLongestRay;
using bullet::MakeFilter;

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    // On a miss or a rejected argument, hit keeps what the caller had in it.
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
    backend_->FlushPending();
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    bullet::RayHits cb;
    cb.f = MakeFilter(*backend_, layerMask, triggers);
    // Triangles of a mesh do not stop a ray that comes at them from behind.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * dist);
    bullet::ClosestRay(*backend_, cb);
    if (!cb.best.collider) return false;
    hit.collider = cb.best.collider;
    hit.distance = cb.best.fraction * dist;
    // Worked out from the distance, because best keeps no point for either route.
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToGlm(cb.best.normal));
    return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit, std::uint32_t layerMask,
                            QueryTriggers triggers) {
    // Raycast normalises the direction itself. Two equal points give length 0 and so no hit.
    return Raycast(from, to - from, hit, glm::length(to - from), layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return out;
    backend_->FlushPending();
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    bullet::RayHits cb;
    cb.all = true;
    cb.f = MakeFilter(*backend_, layerMask, triggers);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * dist);
    // Boxes are still answered in needsCollision, so their hits and Bullet's land in one unsorted
    // list.
    backend_->dyn.rayTest(cb.from, cb.to, cb);
    // A mesh or a compound may answer several times: keep each collider's nearest.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : cb.hits) {
        // After the sort, the first hit seen of a collider is its nearest: a mesh at 0.2 and 0.6
        // with a box at 0.4 comes out as mesh, then box.
        if (std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) { return r.collider == h.collider; }))
            continue;
        RaycastHit r;
        r.collider = h.collider;
        r.distance = h.fraction * dist;
        r.point = origin + dir * r.distance;
        r.normal = glm::normalize(ToGlm(h.normal));
        out.push_back(r);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found, layerMask, triggers);
    return found;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                 std::uint32_t layerMask, QueryTriggers triggers) {
    // Clearing keeps the vector's capacity, so a caller that passes the same one again can avoid a
    // new allocation.
    results.clear();
    backend_->FlushPending();
    // A zero or negative radius becomes a tiny sphere, which acts as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    bullet::OverlapHits cb;
    cb.f = MakeFilter(*backend_, layerMask, triggers);
    // The probe is not part of the world, but it still appears in the contact pairs, and the
    // callback has to tell it from what it touches.
    cb.self = &probe;
    cb.found = &results;
    backend_->dyn.contactTest(&probe, cb);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    backend_->FlushPending();
    btSphereShape shape(std::max(radius, 1e-4f));
    return bullet::Sweep(*backend_, shape, btTransform::getIdentity(), origin, direction, hit, maxDistance,
                         MakeFilter(*backend_, layerMask, triggers));
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                               std::uint32_t layerMask, QueryTriggers triggers) {
    backend_->FlushPending();
    const glm::vec3 axis = point2 - point1;
    const float h = glm::length(axis);
    // Points this close give no axis to turn the capsule onto, and the shape is a sphere anyway.
    if (h < 1e-6f) return SphereCast(point1, radius, direction, hit, maxDistance, layerMask, triggers);
    // A Y capsule turned onto the axis, placed at the midpoint.
    btCapsuleShape capsule(std::max(radius, 1e-4f), h);
    const glm::quat rot = glm::rotation(glm::vec3(0, 1, 0), axis / h);
    // Points at heights 0 and 2 with radius 0.5 give h = 2 and a centre at 1, and the caps carry
    // the capsule from -0.5 to 2.5.
    const glm::vec3 mid = (point1 + point2) * 0.5f;
    return bullet::Sweep(*backend_, capsule, btTransform(ToBt(rot)), mid, direction, hit, maxDistance,
                         MakeFilter(*backend_, layerMask, triggers));
}

}  // namespace engine
