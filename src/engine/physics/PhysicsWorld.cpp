/*
 * Runs Bullet for the engine: a step copies moved transforms into Bullet, simulates, writes poses
 * back and turns contacts into enter, stay and exit calls. Registration and property changes mark
 * things pending or dirty, and FlushPending builds them before a step, a query or a move. Solid
 * non-mesh colliders under a Rigidbody become parts of that body's compound; other colliders own a
 * static object, or a kinematic one for a mover. Closest-hit queries walk Bullet's broadphase
 * trees nearest first, and the mover builds its sliding and stepping out of the same sweeps.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>

namespace engine {

namespace {

// Contacts farther apart than this are near misses Bullet keeps for warm starting, not touches.
constexpr float kTouchDistance = 0.005f;
// Rays of "infinite" length stop here; the house is far smaller.
constexpr float kLongestRay = 1.0e5f;

// What a Bullet object stands for. At most one of the two is set, and both stay null for an object
// that carries neither tag.
struct Tag {
    PhysicsProxy* proxy = nullptr;
    PhysicsBody* body = nullptr;
};

Tag TagOf(const btCollisionObject* o) {
    Tag t;
    if (!o) return t;
    // The user pointer has no type of its own, so the user index has to be checked before the
    // cast.
    if (o->getUserIndex() == kTagProxy) t.proxy = static_cast<PhysicsProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kTagBody) t.body = static_cast<PhysicsBody*>(o->getUserPointer());
    return t;
}

// True for a body the solver moves; a null body and a kinematic one both give false.
bool IsDynamic(const PhysicsBody* b) {
    return b && b->rb && !b->rb->isKinematic();
}

// A mirrored object has a negative factor, which no shape can use as a size: (-2, 1, 1) becomes
// (2, 1, 1).
glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

float MaxOf(float a, float b) {
    return a > b ? a : b;
}

// What a fast body's swept sphere may stop at: anything that answers contacts and that the body would
// collide with (the pair filter decides by layer), never the body itself.
struct CcdSweep : btCollisionWorld::ClosestConvexResultCallback {
    CcdSweep(btRigidBody* me, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairs)
        : ClosestConvexResultCallback(from, to), me_(me), pairs_(pairs) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Triggers carry the no-response flag, so this keeps a fast body from stopping at them.
        if (other == me_ || !other->hasContactResponse()) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        // Bullet's own sweep test knows groups and masks only. Asking the pair filter as well
        // applies the layer matrix and the rule that parts of one body never meet, as for ordinary
        // contacts.
        if (btOverlapFilterCallback* f = pairs_->getOverlapFilterCallback())
            return f->needBroadphaseCollision(me_->getBroadphaseHandle(), proxy);
        return true;
    }
    // The same two exclusions are made again for the hit itself. Returning 1 there records
    // nothing, so the closest hit so far stands.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitCollisionObject == me_ || !r.m_hitCollisionObject->hasContactResponse()) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    btRigidBody* me_;
    btOverlappingPairCache* pairs_;
};

// Bullet sweeps fast bodies only when their shape is convex; ours are compounds (a body gathers the
// colliders of its children), so a dart or a thrown bottle went through anything thinner than its step.
// The sweep itself uses a sphere of the body's swept radius whatever the shape, so it is done here for
// every body with continuous detection, as Bullet does it for convex ones.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Takes the place of Bullet's own integration, so a body that is not handed to
    // proceedToTransform in this loop stays where it was for the step. Sleeping, static and
    // kinematic bodies are left alone.
    void integrateTransforms(btScalar timeStep) override {
        btTransform predicted;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            // Reset before the skip below, since a body stopped by a sweep in an earlier step
            // still carries 0.
            body->setHitFraction(1.0f);
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            body->predictIntegratedTransform(timeStep, predicted);
            // Both sides are compared squared, which spares a root. A body with a threshold of
            // 0.05 is swept once a single step would carry it more than 5 cm, which at a step of
            // 0.02 s means faster than 2.5 m/s.
            const btScalar motion2 =
                (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
            const btScalar threshold2 = body->getCcdSquareMotionThreshold();
            // A threshold of 0 is what ApplyBodySettings sets for discrete bodies, so they never
            // get past this test.
            if (getDispatchInfo().m_useContinuous && threshold2 > 0 && threshold2 < motion2) {
                CcdSweep sweep(body, body->getWorldTransform().getOrigin(), predicted.getOrigin(),
                               getBroadphase()->getOverlappingPairCache());
                btSphereShape sphere(body->getCcdSweptSphereRadius());
                sweep.m_collisionFilterGroup = body->getBroadphaseProxy()->m_collisionFilterGroup;
                sweep.m_collisionFilterMask = body->getBroadphaseProxy()->m_collisionFilterMask;
                btTransform to = predicted;
                // The rotation is held still: a sphere looks the same however it is turned, so the
                // cast can be a plain translation.
                to.setBasis(body->getWorldTransform().getBasis());
                convexSweepTest(&sphere, body->getWorldTransform(), to, sweep,
                                getDispatchInfo().m_allowedCcdPenetration);
                if (sweep.hasHit() && sweep.m_closestHitFraction < 1.0f) {
                    // Stop at the hit and answer it at once; the next step's contacts do the rest.
                    body->setHitFraction(sweep.m_closestHitFraction);
                    // Integrates again over the part of the step before the hit. A hit at 0.4 of a
                    // 0.02 s step moves and turns the body by 0.008 s worth of its velocity.
                    body->predictIntegratedTransform(timeStep * body->getHitFraction(), predicted);
                    body->setHitFraction(0.0f);
                    body->proceedToTransform(predicted);
                    auto* other = const_cast<btCollisionObject*>(sweep.m_hitCollisionObject);
                    // The last argument is the distance between the two, which is zero because the
                    // body has just been put at the contact.
                    const btScalar impulse = resolveSingleCollision(
                        body, other, sweep.m_hitPointWorld, sweep.m_hitNormalWorld, getSolverInfo(), 0.0f);
                    // Bullet answers for the fast body only; a dynamic body it hits takes the other half.
                    btRigidBody* hit = btRigidBody::upcast(other);
                    if (hit && !hit->isStaticOrKinematicObject() && impulse > 0) {
                        // Woken first, since this loop does not integrate sleeping bodies and the
                        // push would have no effect on one. The hit normal points toward the fast
                        // body, so the other is pushed along its opposite, with the arm measured
                        // from its own centre.
                        hit->activate(true);
                        hit->applyImpulse(-sweep.m_hitNormalWorld * impulse,
                                          sweep.m_hitPointWorld - hit->getWorldTransform().getOrigin());
                    }
                    continue;
                }
            }
            body->proceedToTransform(predicted);
        }
    }
};

}  // namespace

// Two touching colliders. The key does not sort them itself: GatherContacts puts the lower address
// in a, so that a pair has one key whichever way round Bullet lists it.
struct PairKey {
    Collider* a;
    Collider* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    // A plain xor would give (a, b) and (b, a) the same hash; the factor on one side keeps them
    // apart.
    std::size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};

// The order counts: SendTo treats whatever comes from CollisionEnter on as a solid contact and
// fills a Collision for it.
enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

// One notice to both sides, holding copies of all it needs, since an exit is sent when Bullet no
// longer has the contact. A null a or b marks an event that was dropped and must not be sent.
struct PhysicsEvent {
    EventKind kind;
    Collider* a = nullptr;
    Collider* b = nullptr;
    // Who hears it on each side: the collider's object and its body's object.
    GameObject* objA[2] = {nullptr, nullptr};
    GameObject* objB[2] = {nullptr, nullptr};
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normalOnA{0.0f};  // away from b
    // For a dynamic body this is the velocity before the solver ran. Taken afterwards, a body that
    // hit a wall would already have been stopped and the impact could not be read from it.
    glm::vec3 velA{0.0f}, velB{0.0f};
};

// A pair that was touching at the last gather. Its kind is fixed when it enters, so its stay and
// exit calls match the enter; a collider that switches kind is registered anew.
struct PairState {
    bool trigger = false;
    // Cleared at the start of a gather; if it is still false at the end, the touch is over.
    bool seen = false;
    PhysicsEvent last;  // the latest contact, for stay and exit
};

// The order of the members matters: dyn is given pointers to the configuration, dispatcher,
// broadphase and solver, so these are declared before it, which builds them first and destroys
// them after it.
struct PhysicsWorld::Impl {
    PhysicsWorld& owner;

    // Makes PairAllowed the broadphase's test for new pairs, so refused pairs never reach the
    // narrow phase or produce contacts.
    struct Filter : btOverlapFilterCallback {
        PhysicsWorld* pw = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return pw->impl().PairAllowed(static_cast<btCollisionObject*>(p0->m_clientObject),
                                          static_cast<btCollisionObject*>(p1->m_clientObject));
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<SpringJoint*> joints;
    // Has to be set along with a pending or dirty flag. FlushPending returns at once while it is
    // false, so a flag set without it would wait until some other change comes along.
    bool anyPending = false;

    std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
    std::vector<PhysicsEvent> queued;      // exits from colliders that left between steps
    std::vector<PhysicsEvent> delivering;  // the batch being sent now

    explicit Impl(PhysicsWorld& o) : owner(o) {
        filter.pw = &o;
        dyn.getPairCache()->setOverlapFilterCallback(&filter);
        dyn.setGravity(btVector3(0, -9.81f, 0));
        // Static colliders never move by themselves: only what changed gets its bounds refreshed.
        dyn.setForceUpdateAllAabbs(false);
    }

    // Proxies and bodies are declared after dyn and so are freed before it. Their objects are
    // taken out here first, or dyn would be left holding pointers to freed memory.
    ~Impl() {
        for (auto& p : proxies)
            if (p->inWorld) dyn.removeCollisionObject(p->object.get());
        for (auto& b : bodies)
            if (b->inWorld) dyn.removeRigidBody(b->object.get());
    }

    // ---- which pairs interact ------------------------------------------------------------------------

    bool LayersMeet(int a, int b) const {
        // A layer outside 0..31 has no bit in the masks and so meets everything.
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        // A pair is refused if either the project or a call at run time ignores it.
        // IgnoreLayerCollision writes both directions, so reading the row of a is enough for its
        // share.
        return !((owner.ignore_[static_cast<std::size_t>(a)] | owner.world_.project().IgnoredCollisions(a)) &
                 (1u << b));
    }

    // The one place that decides whether two objects may form a pair. The broadphase, the sweep of
    // fast bodies and the clean-up in IgnoreLayerCollision use it, so they agree with each other.
    bool PairAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const {
        Tag a = TagOf(oa), b = TagOf(ob);
        if (!(a.proxy || a.body) || !(b.proxy || b.body)) return false;
        // A trigger or a mesh under a Rigidbody is an object of its own but still belongs to the
        // body, so the proxy's body counts as well.
        PhysicsBody* bodyA = a.body ? a.body : a.proxy->body;
        PhysicsBody* bodyB = b.body ? b.body : b.proxy->body;
        // Parts of one body never meet: a trigger under a Rigidbody does not report that body's
        // own solid colliders.
        if (bodyA && bodyA == bodyB) return false;
        // A body without solid colliders carries a placeholder sphere, which must not touch
        // anything.
        if ((a.body && a.body->shapeless) || (b.body && b.body->shapeless)) return false;
        // A compound is judged by the layer of the Rigidbody's object, even when a part of it lies
        // on another layer. Queries differ here: they go by the layer of the part.
        const int la = a.body ? a.body->layer : a.proxy->layer;
        const int lb = b.body ? b.body->layer : b.proxy->layer;
        if (!LayersMeet(la, lb)) return false;
        const bool trigger = (a.proxy && a.proxy->trigger) || (b.proxy && b.proxy->trigger);
        const bool actorA = bodyA || (a.proxy && a.proxy->controller);
        const bool actorB = bodyB || (b.proxy && b.proxy->controller);
        // Triggers need a body or a mover on one side; solid contacts need something the solver moves.
        if (trigger) return actorA || actorB;
        // So a mover and a wall form no pair, nor do two kinematic bodies, while a mover and a
        // dynamic body do.
        return (a.body && IsDynamic(a.body)) || (b.body && IsDynamic(b.body));
    }

    // ---- building ------------------------------------------------------------------------------------

    std::unique_ptr<btCollisionShape> MakeShape(PhysicsProxy& p, const glm::vec3& s) {
        // Shapes are made at their final world size, s being the absolute scale, because the
        // Bullet objects are given no scale. Null means that there is no shape to build: a mesh
        // without a usable triangle, or a collider of a type not handled here.
        Collider* c = p.collider;
        // Lower bound for the extents and radii, so that a zero size or scale still gives a shape
        // with some volume.
        constexpr float kMin = 1e-4f;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            // Bullet takes half extents: a size of 2 at scale 1.5 gives 2 * 1.5 * 0.5 = 1.5.
            glm::vec3 h = glm::max(glm::abs(box->size()) * s * 0.5f, glm::vec3(kMin));
            // For a plate 1 cm thick the smallest half extent is 0.005, so the margin set below
            // drops from 0.04 to 0.001.
            auto shape = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet's usual 4 cm margin is more than a key or a pair of pliers is thick: such a box
            // rocks on the floor and never comes to rest. Keep the margin within a fifth of the box.
            shape->setMargin(std::min(shape->getMargin(), 0.2f * std::min({h.x, h.y, h.z})));
            return shape;
        }
        if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            // A sphere cannot be stretched, so the largest factor decides: radius 0.5 at scale (1,
            // 2, 1) gives 1.
            float r = std::max(std::abs(sphere->radius()) * std::max({s.x, s.y, s.z}), kMin);
            return std::make_unique<btSphereShape>(r);
        }
        if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            // A direction outside 0..2 is taken as the nearest axis.
            int axis = std::clamp(cap->direction(), 0, 2);
            // The radius follows the larger of the two scales across the axis, the height the
            // scale along it.
            float across = axis == 0 ? MaxOf(s.y, s.z) : axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y);
            float r = std::max(std::abs(cap->radius()) * across, kMin);
            float h = std::abs(cap->height()) * s[axis];
            // The collider's height runs from end to end with the caps included, while Bullet
            // wants the straight part alone: height 2 with radius 0.5 leaves 1. A capsule shorter
            // than its own diameter becomes a sphere.
            float cyl = std::max(h - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        if (auto* cc = dynamic_cast<CharacterController*>(c)) {
            // Sized like an upright capsule. MoveController casts the mover's shape to
            // btCapsuleShape without checking, so this branch has to go on returning one.
            float r = std::max(std::abs(cc->radius()) * MaxOf(s.x, s.z), kMin);
            float cyl = std::max(std::abs(cc->height()) * s.y - 2 * r, 0.0f);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
            const auto& v = mc->vertices();
            const auto& idx = mc->indices();
            auto mesh = std::make_unique<btTriangleMesh>();
            // The bound drops an unfinished triangle at the end: 8 indices give two triangles and
            // the last two indices are ignored.
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) {
                    Log::Warning("MeshCollider on '" + c->name() +
                                 "' has an index past its vertices; triangle skipped");
                    continue;
                }
                // The scale goes into the vertices, and the final false keeps Bullet from
                // searching for vertices it already has.
                mesh->addTriangle(ToBt(v[idx[i]] * s), ToBt(v[idx[i + 1]] * s), ToBt(v[idx[i + 2]] * s),
                                  false);
            }
            if (mesh->getNumTriangles() == 0) return nullptr;
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // The shape only points at the triangles, so the proxy has to keep them for as long as
            // it keeps the shape.
            p.mesh = std::move(mesh);
            return shape;
        }
        return nullptr;
    }

    // Where a proxy's own shape sits in the world.
    static btTransform LeafPose(const PhysicsProxy& p) {
        const Transform& t = p.collider->transform();
        btTransform x;
        x.setOrigin(ToBt(t.TransformPoint(p.collider->center())));
        // The collider-mover's capsule stays upright whatever the object's rotation.
        x.setRotation(p.controller ? btQuaternion::getIdentity() : ToBt(t.rotation()));
        // Mesh vertices are already scaled about the object's origin; the offset is not part of them.
        if (dynamic_cast<MeshCollider*>(p.collider)) x.setOrigin(ToBt(t.position()));
        return x;
    }

    // Bodies at rest sleep; whatever held them up or lay against them going away or moving wakes them.
    void WakeAround(const btCollisionObject& o) {
        struct Wake : btBroadphaseAabbCallback {
            const btCollisionObject* self = nullptr;
            bool process(const btBroadphaseProxy* proxy) override {
                auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
                // Static and kinematic objects are passed over: the still ones are kept asleep on
                // purpose, so that their bounds are not refreshed every step.
                if (other != self && !other->isStaticOrKinematicObject()) other->activate(true);
                return true;
            }
        } wake;
        wake.self = &o;
        btVector3 lo, hi;
        // Looks around the object's present pose, so a caller that moves something calls this
        // before the move and again after it. The margin of 5 cm also reaches bodies that rest
        // close by without their bounds overlapping.
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        const btVector3 margin(0.05f, 0.05f, 0.05f);
        dyn.getBroadphase()->aabbTest(lo - margin, hi + margin, wake);
    }

    // Does nothing for a proxy that is not in the world, such as a solid part of a body, which has
    // no object of its own.
    void RemoveObject(PhysicsProxy& p) {
        if (p.inWorld) {
            // Comes before the removal and before a new shape is set, as it needs the old shape
            // and pose to know where to look.
            WakeAround(*p.object);
            dyn.removeCollisionObject(p.object.get());
        }
        p.inWorld = false;
    }

    // (Re)builds a proxy that owns its object and puts it in the world where its transform is.
    void BuildProxy(PhysicsProxy& p) {
        // Taken out first, so that Bullet forgets the bounds and contacts of the old shape and
        // sleepers near the old place wake.
        RemoveObject(p);
        const Transform& t = p.collider->transform();
        // Scale, layer and version are noted as built, so that SyncTransforms can tell later what
        // has changed.
        p.scale = AbsScale(t);
        p.layer = p.collider->gameObject().layer();
        // A mover is solid whatever its trigger flag says.
        p.trigger = p.collider->isTrigger() && !p.controller;
        p.mesh.reset();
        auto shape = MakeShape(p, p.scale);
        if (!p.object) p.object = std::make_unique<btCollisionObject>();
        p.object->setCollisionShape(shape.get());
        // The object already points at the new shape, so the old one can be freed by this
        // assignment.
        p.shape = std::move(shape);
        p.version = t.version();
        // A new or resized capsule may stand inside something, so the mover's next move begins by
        // pushing it out.
        p.recover = true;
        if (!p.shape) return;  // an empty mesh: nothing to collide with
        p.object->setUserIndex(kTagProxy);
        p.object->setUserPointer(&p);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // Without a response things pass through, but the contacts are still found and become
        // trigger events.
        if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (p.controller) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        p.object->setCollisionFlags(flags);
        // Still things sleep so the world does not refresh their bounds every step; the mover is always
        // awake.
        p.object->forceActivationState(p.controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        p.object->setWorldTransform(LeafPose(p));
        p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
        // Group 1 and mask -1 are the same for all objects added here; the choice of pairs is left
        // to the filter callback.
        dyn.addCollisionObject(p.object.get(), 1, -1);
        p.inWorld = true;
    }

    // Moves a built proxy without rebuilding it. This is enough for a new position or rotation but
    // not for a new scale, which is part of the shape. The caller records the transform's version.
    void PlaceProxy(PhysicsProxy& p) {
        // Only a solid collider can have held something up; the mover is always awake and wakes what
        // it touches by itself.
        const bool wakes = !p.trigger && !p.controller;
        if (wakes) WakeAround(*p.object);
        p.object->setWorldTransform(LeafPose(p));
        // The world refreshes the bounds of active objects only, and still ones are kept asleep,
        // so without this call the broadphase would go on finding the collider at its old place.
        dyn.updateSingleAabb(p.object.get());
        if (wakes) WakeAround(*p.object);
    }

    // Bullet takes a body's pose as its centre of mass, so a body turns about its object's origin
    // and not about the middle of its colliders.
    btTransform BodyPose(const PhysicsBody& b) const {
        const Transform& t = b.rb->transform();
        btTransform x;
        x.setOrigin(ToBt(t.position()));
        x.setRotation(ToBt(t.rotation()));
        return x;
    }

    // Copies the Rigidbody's properties into the Bullet object. The compound and the shapeless
    // flag must be up to date, as the inertia and the sweep radius are derived from them.
    void ApplyBodySettings(PhysicsBody& b) {
        btRigidBody& o = *b.object;
        Rigidbody& rb = *b.rb;
        const bool kinematic = rb.isKinematic();
        // A mass of zero tells Bullet that a body cannot be pushed. A dynamic body is therefore
        // held just above it, even if its mass is set to 0.
        const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (!b.shapeless)
                b.compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * (mass * 0.1f);
        }
        o.setMassProps(mass, inertia);
        o.updateInertiaTensor();
        // setMassProps marks a body of zero mass as static. Both flags are cleared here so that a
        // kinematic body ends up kinematic only and a dynamic one has neither.
        int flags = o.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.shapeless) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        // Kinematic bodies stay awake, so what they touch wakes with them; dynamic ones may sleep at rest
        // (slower than about 0.1 m/s and 0.1 rad/s for two seconds) and cost nothing until woken.
        if (kinematic) {
            o.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // Forced, because Bullet's plain setter does not leave the never-sleep state, and a
            // body that has just stopped being kinematic is still in it.
            o.forceActivationState(ACTIVE_TAG);
            o.setDeactivationTime(0.0f);
            o.setSleepingThresholds(0.1f, 0.1f);
        }
        // Per-step drag as the usual engines apply it (v *= 1 - drag*dt), in Bullet's (1 - d)^dt form.
        const float dt = owner.world_.time().fixedDeltaTime();
        // For a drag of 2 and a step of 0.02 s the factor per step is 0.96. Over the 50 steps of a
        // second that is 0.96^50, about 0.13, so Bullet gets a damping of about 0.87 and turns it
        // back into 0.96 at each step. A drag of 50 or more gives a factor of 0 and stops the body
        // within one step.
        auto damping = [dt](float drag) {
            float perStep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
            return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
        };
        o.setDamping(damping(std::max(rb.drag(), 0.0f)), damping(std::max(rb.angularDrag(), 0.0f)));
        if (rb.useGravity()) {
            o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(dyn.getGravity());
        } else {
            // The flag keeps Bullet from giving the body the world's gravity again when it is
            // added or when the world's gravity changes.
            o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(btVector3(0, 0, 0));
        }
        if (rb.collisionDetectionMode() != CollisionDetectionMode::Discrete && !b.shapeless) {
            btVector3 lo, hi;
            b.compound->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = (hi - lo) * 0.5f;
            // Half of the thinnest side. A box of 0.4 by 0.2 by 1 gives r = 0.1: it is swept once
            // it moves more than 0.05 in a step, with a sphere of radius 0.09.
            float r = std::max(std::min({ext.x(), ext.y(), ext.z()}), 1e-3f);
            o.setCcdMotionThreshold(r * 0.5f);
            o.setCcdSweptSphereRadius(r * 0.9f);
        } else {
            // Zero turns the sweep in integrateTransforms off for this body.
            o.setCcdMotionThreshold(0);
            o.setCcdSweptSphereRadius(0);
        }
    }

    void BuildBody(PhysicsBody& b) {
        // A rebuild must not stop the body. Its velocities come from the old object if there is
        // one, otherwise from the component, where RemoveBody leaves them.
        btVector3 v = ToBt(b.rb->velocity_), w = ToBt(b.rb->angularVelocity_);
        if (b.object) {
            v = b.object->getLinearVelocity();
            w = b.object->getAngularVelocity();
        }
        if (b.inWorld) {
            WakeAround(*b.object);
            dyn.removeRigidBody(b.object.get());
        }
        b.inWorld = false;
        const Transform& bt = b.rb->transform();
        const glm::vec3 bodyPos = bt.position();
        const glm::quat invRot = glm::inverse(bt.rotation());
        // Parts are added in the order of solids, because Bullet names the touched part of a
        // compound by its index, and ColliderOf and Resolve look that index up in solids.
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            PhysicsProxy& p = *b.solids[i];
            const Transform& t = p.collider->transform();
            p.scale = AbsScale(t);
            p.layer = p.collider->gameObject().layer();
            p.version = t.version();
            p.shape = MakeShape(p, p.scale);
            p.childIndex = static_cast<int>(i);
            btTransform local;
            // The part's place as seen from the body: with the body at (5, 0, 0) and not turned, a
            // collider centred at (5, 1, 0) sits at (0, 1, 0). The scale is not undone, as the
            // shapes are already at world size.
            local.setOrigin(ToBt(invRot * (t.TransformPoint(p.collider->center()) - bodyPos)));
            local.setRotation(ToBt(invRot * t.rotation()));
            // Keep indices aligned with solids even for an impossible shape.
            if (!p.shape) p.shape = std::make_unique<btSphereShape>(1e-4f);
            compound->addChildShape(local, p.shape.get());
        }
        b.shapeless = b.solids.empty();
        if (b.shapeless) {
            // The body still needs something to be built with. The shapeless flag keeps pairs and
            // queries away from this small sphere.
            if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
            compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
        }
        b.compound = std::move(compound);
        // The mass of 1 is replaced by ApplyBodySettings below. There is no motion state, so
        // FixedStep copies the poses to the transforms itself.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
        // Frees the old object, which is why it had to leave the world above.
        b.object = std::make_unique<btRigidBody>(info);
        b.object->setUserIndex(kTagBody);
        b.object->setUserPointer(&b);
        b.object->setWorldTransform(BodyPose(b));
        // Both poses are set alike, so that Bullet does not read the placement as a movement from
        // the origin.
        b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
        b.layer = b.rb->gameObject().layer();
        // Needed before the add too, since Bullet decides by the mass and flags whether to list
        // the body among those it moves.
        ApplyBodySettings(b);
        dyn.addRigidBody(b.object.get(), 1, -1);
        ApplyBodySettings(b);  // adding resets gravity to the world's
        // A kinematic body gets no velocity here, as Bullet works it out from the poses the body
        // is given.
        if (!b.rb->isKinematic()) {
            b.object->setLinearVelocity(v);
            b.object->setAngularVelocity(w);
        }
        b.inWorld = true;
        // Recorded so that SyncTransforms does not take this placement for a move by hand.
        b.version = bt.version();
        b.dirty = false;
    }

    // Leaves in each of the broadphase's trees when it was last rebalanced.
    int balancedLeaves[2] = {0, 0};
    // Tree nodes still to visit in a cast, with where the cast enters them; kept between casts.
    struct CastStep {
        const btDbvtNode* node;
        float enter;
    };
    // Shared by the casts, and cleared when a tree is entered, so a visit must not start another
    // cast from within.
    std::vector<CastStep> castStack;
    std::vector<ControllerHit> moverHits, moverSpareHits;

    // Runs at the start of a step, a query or a mover's move, so that these see colliders added or
    // changed since the last one. It does not look for moved transforms; SyncTransforms does that.
    void FlushPending() {
        if (!anyPending) return;
        anyPending = false;
        for (auto& b : bodies)
            if (b->dirty) BuildBody(*b);
        for (auto& p : proxies)
            if (p->pending) {
                // The pending mark of a solid part is just cleared: its shape was made together
                // with its body in the loop above.
                p->pending = false;
                if (!p->solidPart) BuildProxy(*p);
            }
        Rebalance();
    }

    // Bullet inserts leaves one at a time, which leaves a tree filled in bulk (a scene loading, or its
    // still colliders moving on to the tree of things at rest a couple of steps later) twice as deep as
    // it needs to be. Rebuild a tree once it has grown by a quarter since it was last built. Below 32
    // leaves Bullet finishes the tree bottom-up, which is slow to build and no better for rays.
    void Rebalance() {
        for (int i = 0; i < 2; ++i) {
            btDbvt& set = broadphase.m_sets[i];
            int& balanced = balancedLeaves[i];
            // Leaves that have gone lower the mark as well, so a tree that shrinks and then fills
            // up again is still rebuilt.
            balanced = std::min(balanced, set.m_leaves);
            // Growth by more than a quarter, in whole numbers: a tree last built with 100 leaves
            // is rebuilt at 126, since 504 > 500. Trees of up to 64 leaves are left as they are.
            if (set.m_leaves > 64 && set.m_leaves * 4 > balanced * 5) {
                set.optimizeTopDown(32);
                balanced = set.m_leaves;
            }
        }
    }

    // Moved colliders and bodies, changed layers and scales, since the last step.
    void SyncTransforms() {
        // First, so that the checks below compare with fresh records and pass over what has just
        // been built.
        FlushPending();
        for (auto& pp : proxies) {
            PhysicsProxy& p = *pp;
            // Solid parts move with their body, which the second loop looks at.
            if (p.solidPart || !p.object) continue;
            const Transform& t = p.collider->transform();
            const std::uint64_t v = t.version();
            // A change of layer does not show in the transform's version, so the layer is compared
            // on every pass. It takes a rebuild, since existing pairs were allowed by the old
            // layer.
            const int layer = p.collider->gameObject().layer();
            if (layer != p.layer) {
                BuildProxy(p);
                continue;
            }
            if (v == p.version || !p.inWorld) continue;
            p.version = v;
            if (AbsScale(t) != p.scale) {
                BuildProxy(p);
                continue;
            }
            PlaceProxy(p);
        }
        for (auto& bp : bodies) {
            PhysicsBody& b = *bp;
            if (!b.inWorld) continue;
            const Transform& t = b.rb->transform();
            bool rebuild = b.rb->gameObject().layer() != b.layer;
            // The compound holds its parts at world size, so a child scaled on its own also calls
            // for a rebuild, even if the body has not moved.
            for (PhysicsProxy* p : b.solids)
                if (AbsScale(p->collider->transform()) != p->scale) rebuild = true;
            if (rebuild) {
                BuildBody(b);
                continue;
            }
            // FixedStep records the version after it writes a pose back, so what gets past this
            // line was moved by something else.
            if (t.version() == b.version) continue;
            b.version = t.version();
            // A dynamic body moved by hand wakes, and so does what it leaves and what it comes to; a
            // kinematic one is always awake and wakes what it touches by itself.
            const bool dinamico = !b.rb->isKinematic();
            if (dinamico) WakeAround(*b.object);
            b.object->setWorldTransform(BodyPose(b));
            // Bullet takes the velocity of a kinematic body from the difference between this pose
            // and the world pose, so for such a body it is left at the old place. A dynamic body
            // has jumped, and the jump must not count as speed.
            if (dinamico) b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
            dyn.updateSingleAabb(b.object.get());
            if (dinamico) {
                b.object->activate(true);
                WakeAround(*b.object);
            }
        }
    }

    // ---- contacts and events -------------------------------------------------------------------------

    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const {
        Tag t = TagOf(o);
        // The index is not used for proxies: for a mesh it would be the number of a triangle.
        if (t.proxy) return t.proxy->collider;
        if (t.body && !t.body->shapeless && !t.body->solids.empty()) {
            // An index that names no part falls back to the first one, so a touch on a body is not
            // lost.
            int i = childIndex >= 0 && childIndex < static_cast<int>(t.body->solids.size()) ? childIndex : 0;
            return t.body->solids[static_cast<std::size_t>(i)]->collider;
        }
        return nullptr;
    }

    // Linear velocity only, with spin left out, and zero for anything that is not a body object.
    static glm::vec3 VelocityOf(const btCollisionObject* o) {
        if (PhysicsBody* b = TagOf(o).body) return b->velocityBeforeStep;
        return glm::vec3(0.0f);
    }

    // Notes who is to hear the event while the collider is still registered, since
    // attachedRigidbody gives null afterwards. The second entry stays null when the collider sits
    // on the body's own object, which would otherwise be told twice.
    static void FillSides(PhysicsEvent& e) {
        auto fill = [](Collider* c, GameObject** objs, Rigidbody*& body) {
            objs[0] = &c->gameObject();
            body = c->attachedRigidbody();
            objs[1] = body && &body->gameObject() != objs[0] ? &body->gameObject() : nullptr;
        };
        fill(e.a, e.objA, e.bodyA);
        fill(e.b, e.objB, e.bodyB);
    }

    // Compares the contacts of this step with the pairs known from before: an unknown pair enters,
    // a known one stays, and one without a contact exits. It appends to out, which may already
    // hold exits queued between steps.
    void GatherContacts(std::vector<PhysicsEvent>& out) {
        for (auto& [k, s] : pairs) s.seen = false;
        const int n = dispatcher.getNumManifolds();
        for (int m = 0; m < n; ++m) {
            btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            const int points = man->getNumContacts();
            if (points == 0) continue;
            int best = -1;
            // Starting from the limit leaves best at -1 unless some point is closer than that.
            // Among the closer ones the deepest wins, as distances are negative when sunk: -0.01
            // beats 0.002.
            float bestDist = kTouchDistance;
            for (int i = 0; i < points; ++i) {
                float d = man->getContactPoint(i).getDistance();
                if (d < bestDist) {
                    bestDist = d;
                    best = i;
                }
            }
            if (best < 0) continue;
            const btManifoldPoint& pt = man->getContactPoint(best);
            const btCollisionObject* o0 = man->getBody0();
            const btCollisionObject* o1 = man->getBody1();
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Tag t0 = TagOf(o0), t1 = TagOf(o1);
            const bool trigger = (t0.proxy && t0.proxy->trigger) || (t1.proxy && t1.proxy->trigger);
            // The mover reports its own solid touches through its hits.
            if (!trigger && ((t0.proxy && t0.proxy->controller) || (t1.proxy && t1.proxy->controller)))
                continue;
            PhysicsEvent e;
            // Address order, as PairKey needs. Whatever belongs to a side has to be swapped along
            // with it: the normal and both velocities.
            const bool swap = c1 < c0;
            e.a = swap ? c1 : c0;
            e.b = swap ? c0 : c1;
            e.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            glm::vec3 nOn0 = ToGlm(pt.m_normalWorldOnB);  // from body1 toward body0
            e.normalOnA = swap ? -nOn0 : nOn0;
            e.velA = VelocityOf(swap ? o1 : o0);
            e.velB = VelocityOf(swap ? o0 : o1);
            FillSides(e);
            PairKey key{e.a, e.b};
            // Two colliders may share more than one manifold. The first of them sets seen and
            // reports the pair; later ones find it set and add nothing, so a pair is reported once
            // a step.
            auto it = pairs.find(key);
            if (it == pairs.end()) {
                PairState s;
                s.trigger = trigger;
                s.seen = true;
                s.last = e;
                e.kind = trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
                pairs.emplace(key, s);
                out.push_back(e);
            } else if (!it->second.seen) {
                it->second.seen = true;
                it->second.last = e;
                e.kind = it->second.trigger ? EventKind::TriggerStay : EventKind::CollisionStay;
                out.push_back(e);
            }
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (!it->second.seen) {
                // There is no contact to read any more, so the exit carries the data of the last
                // touch.
                PhysicsEvent e = it->second.last;
                e.kind = it->second.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
                out.push_back(e);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The collider left the world: its current pairs end now, heard at the next delivery.
    void EndPairsOf(Collider* c) {
        // The pair state holds its own copies, so the exit can be made up without the proxy, which
        // is about to go.
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->first.a == c || it->first.b == c) {
                PhysicsEvent e = it->second.last;
                e.kind = it->second.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
                // Queued and not sent, because sending would run behaviours in the middle of a
                // removal, where they could add or remove colliders themselves.
                queued.push_back(e);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    static void SendTo(GameObject* g, const PhysicsEvent& e, bool sideA) {
        // An inactive object hears nothing, not even the exits its own deactivation caused; the
        // other side still hears them.
        if (!g || g->IsDestroyed() || !g->activeInHierarchy()) return;
        Collider* other = sideA ? e.b : e.a;
        Collision col;
        if (e.kind >= EventKind::CollisionEnter) {
            col.collider = other;
            col.gameObject = &other->gameObject();
            col.rigidbody = sideA ? e.bodyB : e.bodyA;
            col.point = e.point;
            // The stored normal is seen from A and turned round for B, so each side gets one that
            // points away from the other.
            col.normal = sideA ? e.normalOnA : -e.normalOnA;
            // The other's velocity as seen from this side. If A falls at -3 onto a resting B, A is
            // told 0 - (-3) = 3 and B is told -3.
            col.relativeVelocity = sideA ? e.velB - e.velA : e.velA - e.velB;
        }
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < g->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components()[i].get());
            if (!b || b->IsDestroyed()) continue;
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    b->OnTriggerEnter(*other);
                    break;
                case EventKind::TriggerStay:
                    b->OnTriggerStay(*other);
                    break;
                case EventKind::TriggerExit:
                    b->OnTriggerExit(*other);
                    break;
                case EventKind::CollisionEnter:
                    b->OnCollisionEnter(col);
                    break;
                case EventKind::CollisionStay:
                    b->OnCollisionStay(col);
                    break;
                case EventKind::CollisionExit:
                    b->OnCollisionExit(col);
                    break;
            }
            // A callback may have destroyed the object; the rest of its components are then not
            // told.
            if (g->IsDestroyed()) return;
        }
    }

    // The batch is kept in a member while it is sent, so that OnObjectDestroyed can reach it and
    // blank the events of an object that one of the callbacks destroys.
    void Deliver(std::vector<PhysicsEvent> batch) {
        delivering = std::move(batch);
        for (std::size_t i = 0; i < delivering.size(); ++i) {
            // A copy, since a callback may change the entry in the list or move the whole list
            // aside for a nested delivery. The list is read again before side B is told, to see
            // whether the event was dropped.
            PhysicsEvent e = delivering[i];
            if (!e.a || !e.b) continue;
            for (GameObject* g : e.objA) SendTo(g, e, true);
            if (!delivering[i].a || !delivering[i].b) continue;  // dropped while sending
            for (GameObject* g : e.objB) SendTo(g, e, false);
        }
        delivering.clear();
    }

    // True if a collider of the event sits on the object or if the object would hear the event
    // through its body. Both colliders must be set.
    static bool Involves(const PhysicsEvent& e, const GameObject& g) {
        return &e.a->gameObject() == &g || &e.b->gameObject() == &g || e.objA[0] == &g || e.objA[1] == &g ||
               e.objB[0] == &g || e.objB[1] == &g;
    }
};

// ---- PhysicsWorld --------------------------------------------------------------------------------------

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {
    world_.AddSubsystem(this);
    // Colliders that came alive before the physics world joins now.
    for (SpringJoint* j : world_.FindObjectsOfType<SpringJoint>())
        if (j->isActiveAndEnabled()) AddJoint(*j);
    // Bodies come before colliders, so that a collider finds its body at once and need not be
    // registered a second time when the body joins.
    for (Rigidbody* b : world_.FindObjectsOfType<Rigidbody>())
        if (b->isActiveAndEnabled()) AddBody(*b);
    for (Collider* c : world_.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled() && !c->proxy_) AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSubsystem(this);
    // Components can outlive this world. With their back pointers cleared, a collider that is
    // disabled later finds no physics world and leaves it alone.
    for (auto& p : impl_->proxies) {
        p->collider->physics_ = nullptr;
        p->collider->proxy_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->rb->physics_ = nullptr;
        b->rb->body_ = nullptr;
    }
    for (SpringJoint* j : impl_->joints) j->physics_ = nullptr;
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(impl_->dyn.getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->dyn.setGravity(ToBt(g));
    // Bullet passes the new value on to bodies that are awake. This loop gives it to sleeping ones
    // too, which would otherwise wake with the old gravity.
    for (auto& b : impl_->bodies)
        if (b->object && b->rb->useGravity()) b->object->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31");
        return;
    }
    // Writes one direction, and is called for both so that the matrix stays symmetric: ignoring 3
    // and 5 sets bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int x, int y) {
        if (ignore)
            ignore_[static_cast<std::size_t>(x)] |= 1u << y;
        else
            ignore_[static_cast<std::size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Pairs already found were let through by the old matrix.
    struct Drop : btOverlapCallback {
        Impl* impl;
        // Returning true makes Bullet remove the pair together with its contacts; the next gather
        // then reports the exit.
        bool processOverlap(btBroadphasePair& p) override {
            return !impl->PairAllowed(static_cast<btCollisionObject*>(p.m_pProxy0->m_clientObject),
                                      static_cast<btCollisionObject*>(p.m_pProxy1->m_clientObject));
        }
    } drop;
    drop.impl = impl_.get();
    impl_->dyn.getPairCache()->processAllOverlappingPairs(&drop, &impl_->dispatcher);
    if (!ignore) {
        // Let the broadphase look again for pairs the old matrix refused.
        for (auto& p : impl_->proxies)
            if (p->inWorld) p->pending = true;
        for (auto& bd : impl_->bodies) bd->dirty = true;
        impl_->anyPending = true;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !impl_->LayersMeet(a, b);
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

void PhysicsWorld::FixedStep(World& w) {
    Impl& m = *impl_;
    const float dt = w.time().fixedDeltaTime();
    // The order of a step: transforms in, requested poses, spring forces, simulation, poses out,
    // events. The events come last so that behaviours find the transforms already moved.
    m.SyncTransforms();
    for (auto& bp : m.bodies) {
        PhysicsBody& b = *bp;
        if (!b.inWorld || (!b.movePosition && !b.moveRotation)) continue;
        // Starts from the present pose, so that a request for a position alone keeps the rotation,
        // and the other way round.
        btTransform x = b.object->getWorldTransform();
        if (b.movePosition) x.setOrigin(ToBt(*b.movePosition));
        if (b.moveRotation) x.setRotation(ToBt(*b.moveRotation));
        b.object->setWorldTransform(x);
        // As in SyncTransforms: a kinematic body keeps its old interpolation pose, from which
        // Bullet derives the speed it pushes others with.
        if (!b.rb->isKinematic()) b.object->setInterpolationWorldTransform(x);
    }
    for (SpringJoint* j : m.joints) {
        Rigidbody* own = j->GetComponent<Rigidbody>();
        // The spring pulls only once the Rigidbody on its own object is registered and built.
        if (!own || !own->body_ || !own->body_->object) continue;
        btRigidBody& a = *own->body_->object;
        const glm::vec3 pa = j->transform().TransformPoint(j->anchor);
        btRigidBody* bo =
            j->connectedBody && j->connectedBody->body_ ? j->connectedBody->body_->object.get() : nullptr;
        // Done once, at the first step of the joint: the other end is put where this end is now,
        // in the connected body's local space or, without one, in the world. The spring therefore
        // begins at length zero.
        if (j->autoConfigureConnectedAnchor) {
            j->connectedAnchor =
                j->connectedBody ? j->connectedBody->transform().InverseTransformPoint(pa) : pa;
            j->autoConfigureConnectedAnchor = false;
        }
        const glm::vec3 pb = j->connectedBody
                                 ? j->connectedBody->transform().TransformPoint(j->connectedAnchor)
                                 : j->connectedAnchor;
        const glm::vec3 d = pb - pa;
        const float dist = glm::length(d);
        // Anchors on the same spot give no direction, and the division below would be by zero.
        if (dist < 1e-6f) continue;
        const glm::vec3 dir = d / dist;
        // Between the two distances the joint hangs loose. With limits of 1 and 2, a distance of
        // 2.5 gives 0.5 and pulls, while 0.8 gives -0.2 and pushes.
        float stretch = 0.0f;
        if (dist > j->maxDistance) stretch = dist - j->maxDistance;
        if (dist < j->minDistance) stretch = dist - j->minDistance;
        if (stretch == 0.0f) continue;
        const btVector3 relA = ToBt(pa) - a.getCenterOfMassPosition();
        glm::vec3 va = ToGlm(a.getVelocityInLocalPoint(relA)), vb(0.0f);
        btVector3 relB(0, 0, 0);
        if (bo) {
            relB = ToBt(pb) - bo->getCenterOfMassPosition();
            vb = ToGlm(bo->getVelocityInLocalPoint(relB));
        }
        // The damper works on the speed at which the ends part. Spring 100 at stretch 0.5 and
        // damper 2 while parting at 1 m/s give 50 + 2 = 52; ends that are closing lower the force.
        const float f = j->spring * stretch + j->damper * glm::dot(vb - va, dir);
        a.applyForce(ToBt(dir * f), relA);
        // The same force the other way, so the joint adds no momentum to the two bodies together.
        if (bo) bo->applyForce(ToBt(-dir * f), relB);
    }

    for (auto& bp : m.bodies)
        if (bp->object) {
            // Kinematic bodies move by their pose; their velocity is what this step will make of it.
            bp->velocityBeforeStep = ToGlm(bp->object->getLinearVelocity());
        }
    // Zero substeps make Bullet advance by dt in a single step, with no time carried over to the
    // next call.
    m.dyn.stepSimulation(dt, 0, dt);
    m.Rebalance();
    // Read after the step for kinematic bodies, as Bullet works out their velocity only while
    // stepping.
    for (auto& bp : m.bodies)
        if (bp->object && bp->rb->isKinematic())
            bp->velocityBeforeStep = ToGlm(bp->object->getLinearVelocity());

    for (auto& bp : m.bodies) {
        PhysicsBody& b = *bp;
        if (!b.inWorld) continue;
        const bool moved = b.movePosition || b.moveRotation;
        b.movePosition.reset();
        b.moveRotation.reset();
        // The transform leads for a kinematic body, so there is nothing to write back unless a
        // pose was requested for this step.
        if (b.rb->isKinematic() && !moved) continue;
        const btTransform& x = b.object->getWorldTransform();
        b.rb->transform().SetPositionAndRotation(ToGlm(x.getOrigin()), ToGlm(x.getRotation()));
        // Without this the next SyncTransforms would take the write for a move by hand and wake
        // the body, and a body at rest could never stay asleep.
        b.version = b.rb->transform().version();
    }

    // Exits left over from between the steps go first, so a collider that was removed and added
    // again hears the old touch end before the new one begins.
    std::vector<PhysicsEvent> events = std::move(m.queued);
    // A vector that was moved from has no guaranteed content, so it is emptied explicitly.
    m.queued.clear();
    m.GatherContacts(events);
    m.Deliver(std::move(events));
}

void PhysicsWorld::OnObjectDestroyed(GameObject& g) {
    Impl& m = *impl_;
    // Exits still owed to the survivors of a pair are heard now, while both sides exist.
    std::vector<PhysicsEvent> now;
    for (auto& e : m.queued)
        if (Impl::Involves(e, g)) {
            // The object being destroyed is taken off the list of listeners; the others still hear
            // the exit.
            for (GameObject*& o : e.objA)
                if (o == &g) o = nullptr;
            for (GameObject*& o : e.objB)
                if (o == &g) o = nullptr;
            now.push_back(e);
            // Marks the entry for the erase below, now that a copy of it is in now.
            e.a = nullptr;
        }
    m.queued.erase(
        std::remove_if(m.queued.begin(), m.queued.end(), [](const PhysicsEvent& e) { return !e.a; }),
        m.queued.end());
    // Events of the batch being sent at this moment are blanked in place. Erasing them would shift
    // the index of the loop in Deliver.
    for (auto& e : m.delivering)
        if (e.a && e.b && Impl::Involves(e, g)) e.a = e.b = nullptr;
    if (!now.empty()) {
        // Deliver uses the member for its own batch and clears it at the end. The outer batch is
        // set aside and put back, so the delivery that was interrupted can go on where it stopped.
        auto saved = std::move(m.delivering);
        m.Deliver(std::move(now));
        m.delivering = std::move(saved);
    }
}

// ---- registration of components ------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    Impl& m = *impl_;
    // A collider that is already registered is left as it is.
    if (c.proxy_) return;
    auto p = std::make_unique<PhysicsProxy>();
    p->collider = &c;
    p->controller = dynamic_cast<CharacterController*>(&c);
    // A mover belongs to no body, even under a Rigidbody, because nothing but Move is to move it.
    if (!p->controller) {
        for (Transform* t = &c.transform(); t; t = t->parent()) {
            Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            // The nearest registered body upward. A Rigidbody that is not registered is passed
            // over; should it join later, AddBody fetches the collider.
            if (rb && rb->body_ && rb->physics_ == this) {
                p->body = rb->body_;
                break;
            }
        }
    }
    // Triggers and meshes keep an object of their own, which follows its transform through
    // SyncTransforms. They still remember the body, which serves attachedRigidbody and keeps them
    // from meeting its other parts.
    p->solidPart = p->body && !c.isTrigger() && !dynamic_cast<MeshCollider*>(&c);
    if (p->solidPart) {
        p->body->solids.push_back(p.get());
        p->body->dirty = true;
    }
    p->pending = true;
    m.anyPending = true;
    // The place in the list is kept so that RemoveCollider need not search for it.
    p->index = m.proxies.size();
    c.proxy_ = p.get();
    c.physics_ = this;
    m.proxies.push_back(std::move(p));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    Impl& m = *impl_;
    PhysicsProxy* p = c.proxy_;
    if (!p) return;
    m.EndPairsOf(&c);
    if (p->solidPart && p->body) {
        auto& s = p->body->solids;
        s.erase(std::remove(s.begin(), s.end(), p), s.end());
        // The compound still points at the shape that is freed below, so the body has to be
        // rebuilt before Bullet tests against it again. The two flags see to that at the next
        // flush.
        p->body->dirty = true;
        m.anyPending = true;
    }
    m.RemoveObject(*p);
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
    const std::size_t i = p->index;
    // The last proxy fills the gap and learns its new index, so nothing else shifts. The order of
    // the list is therefore not stable.
    std::swap(m.proxies[i], m.proxies.back());
    m.proxies[i]->index = i;
    m.proxies.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    Impl& m = *impl_;
    PhysicsProxy* p = c.proxy_;
    if (!p) return;
    // The same rule as in BuildProxy, so that a trigger flag on a mover is never taken for a
    // change of kind.
    const bool trigger = c.isTrigger() && !p->controller;
    if (trigger != p->trigger && (p->inWorld || p->solidPart)) {
        // Solid and trigger are different kinds of pair: the old ones end and new ones begin.
        RemoveCollider(c);
        AddCollider(c);
        return;
    }
    if (p->solidPart) p->body->dirty = true;
    // Only marked, so several changes in a row cost one rebuild.
    p->pending = true;
    m.anyPending = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& m = *impl_;
    if (rb.body_) return;
    auto b = std::make_unique<PhysicsBody>();
    b->rb = &rb;
    b->index = m.bodies.size();
    rb.body_ = b.get();
    rb.physics_ = this;
    m.bodies.push_back(std::move(b));
    m.anyPending = true;
    // Colliders already in the world whose nearest body this now is join it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        // Movers stay out here for the same reason as in AddCollider.
        if (!c->proxy_ || c->physics_ != this || dynamic_cast<CharacterController*>(c)) continue;
        Rigidbody* nearest = nullptr;
        // A collider with another registered body nearer to it stays with that one.
        for (Transform* t = &c->transform(); t && !nearest; t = t->parent()) {
            Rigidbody* r = t->gameObject().GetComponent<Rigidbody>();
            if (r && r->body_) nearest = r;
        }
        if (nearest == &rb) {
            // Registering it again is what chooses its body and whether it becomes part of the
            // compound. Its current pairs end with an exit.
            RemoveCollider(*c);
            AddCollider(*c);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& m = *impl_;
    PhysicsBody* b = rb.body_;
    if (!b) return;
    if (b->object) {
        // Kept on the component, so that a body which is registered again goes on with the speed
        // it had.
        rb.velocity_ = ToGlm(b->object->getLinearVelocity());
        rb.angularVelocity_ = ToGlm(b->object->getAngularVelocity());
    }
    // Listed first, because RemoveCollider reorders the proxies and would upset a loop over them.
    std::vector<Collider*> members;
    for (auto& p : m.proxies)
        if (p->body == b) members.push_back(p->collider);
    for (Collider* c : members) RemoveCollider(*c);
    if (b->inWorld) {
        m.WakeAround(*b->object);
        m.dyn.removeRigidBody(b->object.get());
    }
    rb.body_ = nullptr;
    rb.physics_ = nullptr;
    const std::size_t i = b->index;
    std::swap(m.bodies[i], m.bodies.back());
    m.bodies[i]->index = i;
    m.bodies.pop_back();
    // Comes after body_ is cleared, so that the search upward no longer finds this body. The
    // colliders join one higher up if there is one and otherwise stand as static.
    for (Collider* c : members) AddCollider(*c);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.body_) return;
    Impl& m = *impl_;
    PhysicsBody& b = *rb.body_;
    // A dirty body takes the new settings when it is rebuilt.
    if (b.object && !b.dirty) {
        // Taken out and added again, because Bullet sorts a body into its lists when it is added,
        // and because a switch to or from kinematic changes which pairs are allowed.
        m.dyn.removeRigidBody(b.object.get());
        m.ApplyBodySettings(b);
        m.dyn.addRigidBody(b.object.get(), 1, -1);
        m.ApplyBodySettings(b);
    }
}

void PhysicsWorld::AddJoint(SpringJoint& j) {
    if (j.physics_) return;
    j.physics_ = this;
    // No Bullet constraint is made: FixedStep goes through this list and applies the spring as a
    // force.
    impl_->joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(SpringJoint& j) {
    auto& js = impl_->joints;
    js.erase(std::remove(js.begin(), js.end(), &j), js.end());
    j.physics_ = nullptr;
}

// ---- queries -------------------------------------------------------------------------------------------

namespace {

// Chooses what a query may see, in two stages: ObjectOk judges a whole Bullet object before its
// shape is tested, and Resolve judges the part that was hit, which is known only afterwards.
struct QueryFilter {
    const PhysicsWorld::Impl* impl = nullptr;
    std::uint32_t mask = kAllLayers;
    bool ignoreTriggers = false;
    // The collider-mover's own object (and what hangs under it) never blocks it.
    const CharacterController* mover = nullptr;

    bool LayerOk(int layer) const {
        // A layer outside 0..31 is never found by a query, although LayersMeet lets it touch
        // everything.
        if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) return false;
        return !mover || impl->LayersMeet(mover->gameObject().layer(), layer);
    }
    bool Own(const Collider* c) const {
        if (!mover) return false;
        return c->transform().IsChildOf(mover->transform()) || &c->gameObject() == &mover->gameObject();
    }
    bool ObjectOk(const btCollisionObject* o) const {
        Tag t = TagOf(o);
        // The parts of a body may lie on different layers, so their layers wait for Resolve. Here
        // only a body with nothing but its placeholder is turned away.
        if (t.body) return !t.body->shapeless;
        if (!t.proxy || !t.proxy->collider) return false;
        if (ignoreTriggers && t.proxy->trigger) return false;
        if (!LayerOk(t.proxy->layer)) return false;
        return !Own(t.proxy->collider);
    }
    // The collider a hit belongs to, or null when the part is filtered out.
    Collider* Resolve(const btCollisionObject* o, int child) const {
        Tag t = TagOf(o);
        // Proxies have already passed layer, trigger and owner in ObjectOk.
        if (t.proxy) return t.proxy->collider;
        if (!t.body || t.body->solids.empty()) return nullptr;
        if (child < 0 || child >= static_cast<int>(t.body->solids.size())) child = 0;
        const PhysicsProxy* p = t.body->solids[static_cast<std::size_t>(child)];
        if (!LayerOk(p->layer) || Own(p->collider)) return nullptr;
        return p->collider;
    }
};

// Collects what a ray hits, the closest or all. Boxes with an object of their own are worked out
// in needsCollision, and the rest reach addSingleResult through Bullet; both write to the same
// results.
struct RayHits : btCollisionWorld::RayResultCallback {
    QueryFilter f;
    bool all = false;
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    // Mutable, because needsCollision is const in Bullet's interface and yet records the box hits.
    mutable Hit best{nullptr, 1.0f, btVector3(0, 0, 0)};
    mutable std::vector<Hit> hits;
    btVector3 from{0, 0, 0}, to{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (!f.ObjectOk(o)) return false;
        // Most of a house is boxes: answer those here, exactly and without Bullet's general convex cast.
        const Tag t = TagOf(o);
        // A box that is part of a body's compound has no proxy tag and goes to Bullet like any
        // other shape.
        if (!t.proxy || !t.proxy->shape || t.proxy->shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const btVector3 half =
            static_cast<const btBoxShape*>(t.proxy->shape.get())->getHalfExtentsWithMargin();
        const btTransform inv = o->getWorldTransform().inverse();
        // In the box's own space its faces lie along the axes. Turning and shifting do not change
        // fractions along the ray, so they need no conversion back.
        const btVector3 a = inv * from, d = inv * to - a;
        // The ray is inside the box while it is between both faces on all three axes. For half
        // size 1 and a ray from x = -3 to 3 the faces are met at 2/6 and 4/6; enter becomes 1/3
        // with the sign -1, so the normal is -X.
        float enter = 0.0f, leave = 1.0f;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: the ray is either between them all the way or misses
            // the box.
            if (std::abs(d[i]) < 1e-12f) {
                if (a[i] < -half[i] || a[i] > half[i]) return false;
                continue;
            }
            float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
            float s = -1.0f;
            if (t0 > t1) {
                std::swap(t0, t1);
                // A ray running toward the negative end comes in through the positive face.
                s = 1.0f;
            }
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
        if (all) {
            hits.push_back({t.proxy->collider, enter, n});
        } else if (enter < best.fraction || !best.collider) {
            // Accepts a first hit right at the end of the ray, where the fraction is 1 and not
            // below the starting value.
            best = {t.proxy->collider, enter, n};
            auto* self = const_cast<RayHits*>(this);
            // Bullet's own fraction has to shrink too, as the walk and the later shape tests go by
            // it.
            self->m_closestHitFraction = enter;
            self->m_collisionObject = o;
        }
        // The box has been answered, so Bullet must not test it a second time.
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Holds the part for a compound and the triangle for a mesh; Resolve uses it for compounds
        // only.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.Resolve(r.m_collisionObject, child);
        // The unchanged fraction lets the ray go on through a part that is filtered out.
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            hits.push_back({c, r.m_hitFraction, n});
            // The limit stays where it is when all hits are wanted; shrinking it would cut off
            // those farther away.
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = {c, r.m_hitFraction, n};
        return r.m_hitFraction;
    }
};

struct SweepHits : btCollisionWorld::ConvexResultCallback {
    QueryFilter f;
    const btCollisionObject* skip = nullptr;
    // Null after a cast means that nothing was hit.
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != skip && f.ObjectOk(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.Resolve(r.m_hitCollisionObject, child);
        if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Already in world space in spite of its name; Bullet's own closest-hit callback uses it
        // the same way.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

struct OverlapHits : btCollisionWorld::ContactResultCallback {
    QueryFilter f;
    const btCollisionObject* self = nullptr;
    std::vector<Collider*> found;
    // For pushing the mover out: the sum of the ways out of what it is sunk in.
    btVector3 push{0, 0, 0};
    bool penetrating = false;

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != self && f.ObjectOk(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may hand over the two objects in either order, and both the part index and the
        // direction of the normal depend on it.
        const bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = f.Resolve(other, selfFirst ? i1 : i0);
        if (!c) return 0;
        // One collider can report several points but is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        if (cp.getDistance() < -1e-4f) {
            // The normal points from the second object toward the first.
            btVector3 out = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            // The distance is negative when sunk, so a capsule 0.02 deep in a floor is pushed 0.02
            // up by that point.
            push += out * -cp.getDistance();
            penetrating = true;
        }
        return 0;
    }
};

}  // namespace

namespace {

// Fraction of the segment (from, from + 1/inv) at which it enters the box lo..hi, or -1 when it misses
// the box before `limit`.
inline float EnterBox(const btVector3& lo, const btVector3& hi, const btVector3& from, const btVector3& inv,
                      float limit) {
    // Starts at 0, so a cast that begins inside the box gets 0 and is not taken for a miss.
    float enter = 0.0f, leave = limit;
    for (int i = 0; i < 3; ++i) {
        // Where the segment crosses the two faces: for lo 2, hi 4, from 0 and a length of 10 these
        // are 0.2 and 0.4. They come out swapped when it runs the other way.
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
void WalkNearestFirst(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to,
                      const btVector3& shapeLo, const btVector3& shapeHi, const btScalar& closest,
                      Visit&& visit) {
    const btVector3 d = to - from;
    btVector3 inv;
    // A huge number stands in for the inverse of zero. Between the faces it gives a very low and a
    // very high crossing, which rule nothing out; outside them both lie beyond the limit or behind
    // the start. Infinity would give NaN for a start exactly on a face.
    for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0.0f ? btScalar(1e30) : 1.0f / d[i];
    auto enter = [&](const btDbvtNode* n, float limit) {
        // Grows the box by the shape and casts a point instead: for a sphere of radius 0.5, a box
        // that begins at 2 is entered when the centre reaches 1.5.
        return EnterBox(n->volume.Mins() - shapeHi, n->volume.Maxs() - shapeLo, from, inv, limit);
    };
    auto& stack = impl.castStack;
    // The tree of things at rest first: a wall close by then rules out most moving bodies too.
    for (const btDbvt* set : {&impl.broadphase.m_sets[1], &impl.broadphase.m_sets[0]}) {
        if (!set->m_root) continue;
        const float e = enter(set->m_root, closest);
        if (e < 0.0f) continue;
        stack.clear();
        stack.push_back({set->m_root, e});
        while (!stack.empty()) {
            const auto [node, at] = stack.back();
            stack.pop_back();
            // The closest hit may have come nearer since this node was pushed, so it is checked
            // again. At 0 nothing can be nearer.
            if (at > closest || closest <= 0.0f) continue;
            if (node->isleaf()) {
                visit(static_cast<btBroadphaseProxy*>(node->data));
                continue;
            }
            const float e0 = enter(node->childs[0], closest), e1 = enter(node->childs[1], closest);
            // The nearer child goes on top.
            const int nearer = e0 >= 0.0f && (e1 < 0.0f || e0 <= e1) ? 0 : 1;
            // A child that was missed has -1 and is not pushed. If both were, the choice of the
            // nearer one does not matter.
            const float en = nearer == 0 ? e0 : e1, ef = nearer == 0 ? e1 : e0;
            if (ef >= 0.0f) stack.push_back({node->childs[1 - nearer], ef});
            if (en >= 0.0f) stack.push_back({node->childs[nearer], en});
        }
    }
}

// The closest hit along cb.from..cb.to.
void ClosestRay(PhysicsWorld::Impl& impl, RayHits& cb) {
    const btTransform fromT(btMatrix3x3::getIdentity(), cb.from), toT(btMatrix3x3::getIdentity(), cb.to);
    const btVector3 zero(0, 0, 0);
    cb.m_closestHitFraction = 1.0f;
    // The fraction is passed by reference, so a hit found in one leaf shortens the walk through
    // the rest.
    WalkNearestFirst(impl, cb.from, cb.to, zero, zero, cb.m_closestHitFraction, [&](btBroadphaseProxy* p) {
        // This call also answers boxes, in which case it returns false and the leaf is done.
        if (!cb.needsCollision(p)) return;
        auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
        btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    });
}

// True when a capsule (core segment of half length hh along `up`, radius r) moved from c0 to c1 stays
// clear of a box along one of the box's own axes. Bullet's cast reports touches within 0.001 only, so
// such a box cannot be hit and its far dearer cast is skipped; a still floor under a walker is the
// usual case.
bool ClearOfBox(const btCollisionObject& o, const btVector3& c0, const btVector3& c1, const btVector3& up,
                float hh, float r) {
    // Wider than the cast's own 0.001, so rounding cannot skip a box that the cast would have
    // reported.
    constexpr float kSlack = 0.002f;
    const btVector3 half = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
    const btMatrix3x3& basis = o.getWorldTransform().getBasis();
    const btVector3& centre = o.getWorldTransform().getOrigin();
    for (int i = 0; i < 3; ++i) {
        const btVector3 a = basis.getColumn(i);
        const float mid = centre.dot(a), p0 = c0.dot(a), p1 = c1.dot(a);
        // How far the capsule reaches from its centre along this axis. Upright with hh 0.5 and r
        // 0.5 it reaches 1.002 vertically, so over a floor whose top is at 0 a centre that stays
        // at 1.003 is clear.
        const float reach = hh * std::abs(up.dot(a)) + r + kSlack;
        // The path is straight, so if both ends are clear on the same side, everything between
        // them is too.
        if (std::min(p0, p1) - reach > mid + half[i] || std::max(p0, p1) + reach < mid - half[i]) return true;
    }
    // Means only that no box axis proves it clear; the exact cast then decides.
    return false;
}

// The first thing `shape` touches moving from `from` to `to` (same rotation at both ends).
void ClosestSweep(PhysicsWorld::Impl& impl, const btConvexShape& shape, const btTransform& from,
                  const btTransform& to, SweepHits& cb) {
    btVector3 lo, hi;
    // Bounds about the shape's origin, with its rotation but not its place, as the walk expects.
    shape.getAabb(btTransform(from.getBasis()), lo, hi);
    // Spheres and capsules, the shapes cast here, can be tested against boxes cheaply first.
    bool rounded = false;
    float hh = 0.0f, r = 0.0f;
    btVector3 up(0, 1, 0);
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        rounded = true;
        hh = c.getHalfHeight();
        r = c.getRadius();
        // The axis turns with the shape, since CapsuleCast may tilt it. For a sphere the half
        // length is 0, so its axis has no effect.
        up = from.getBasis().getColumn(c.getUpAxis());
    } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        rounded = true;
        r = static_cast<const btSphereShape&>(shape).getRadius();
    }
    WalkNearestFirst(impl, from.getOrigin(), to.getOrigin(), lo, hi, cb.m_closestHitFraction,
                     [&](btBroadphaseProxy* p) {
                         if (!cb.needsCollision(p)) return;
                         auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
                         if (rounded && o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
                             ClearOfBox(*o, from.getOrigin(), to.getOrigin(), up, hh, r))
                             return;
                         btCollisionWorld::objectQuerySingle(&shape, from, to, o, o->getCollisionShape(),
                                                             o->getWorldTransform(), cb, 0.0f);
                     });
}

// Leaves mover null, which switches off the layer matrix and the own-object test; only
// MoveController sets it.
QueryFilter MakeFilter(const PhysicsWorld::Impl* impl, std::uint32_t mask, QueryTriggers triggers) {
    QueryFilter f;
    f.impl = impl;
    f.mask = mask;
    f.ignoreTriggers = triggers == QueryTriggers::Ignore;
    return f;
}
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
    impl_->FlushPending();
    const glm::vec3 dir = direction / len;
    // With an infinite length the end point could not be computed.
    const float dist = std::min(maxDistance, kLongestRay);
    RayHits cb;
    cb.f = MakeFilter(impl_.get(), layerMask, triggers);
    // Triangles of a mesh are hit from the front only, so a ray that starts behind one passes
    // through it.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * dist);
    ClosestRay(*impl_, cb);
    if (!cb.best.collider) return false;
    hit.collider = cb.best.collider;
    // The fraction refers to the shortened length: 0.25 of a ray cut to 8 is 2.
    hit.distance = cb.best.fraction * dist;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToGlm(cb.best.normal));
    return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                            std::uint32_t layerMask, QueryTriggers triggers) {
    // The difference need not have length 1, as Raycast normalises it. Two equal points give no
    // direction and return false.
    return Raycast(from, to - from, hit, glm::length(to - from), layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return out;
    impl_->FlushPending();
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    RayHits cb;
    cb.all = true;
    cb.f = MakeFilter(impl_.get(), layerMask, triggers);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * dist);
    // Uses Bullet's own walk: with all hits wanted there is no closest one to shorten the ray, so
    // going nearest first would gain nothing.
    impl_->dyn.rayTest(cb.from, cb.to, cb);
    // A mesh or a compound may answer several times: keep each collider's nearest.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // After the sort the first entry of a collider is its nearest, and later ones are dropped.
    for (const auto& h : cb.hits) {
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit& r) { return r.collider == h.collider; }))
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

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   std::uint32_t layerMask, QueryTriggers triggers) {
    impl_->FlushPending();
    btSphereShape shape(std::max(radius, 1e-4f));
    // Never added to the world; contactTest needs no more than its shape and pose.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapHits cb;
    cb.f = MakeFilter(impl_.get(), layerMask, triggers);
    cb.self = &probe;
    impl_->dyn.contactTest(&probe, cb);
    // In the order found, not by distance, with each collider listed once.
    return cb.found;
}

namespace {
// Casts a shape without rotation. CapsuleCast does the same work itself, because its shape has to
// be turned onto an axis.
bool Sweep(PhysicsWorld::Impl& impl, btConvexShape& shape, const glm::vec3& origin,
           const glm::vec3& direction, RaycastHit& hit, float maxDistance, QueryFilter f) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    SweepHits cb;
    cb.f = f;
    ClosestSweep(impl, shape, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                 btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * dist)), cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // The way the shape's centre travels before the touch, not the distance from the origin to the
    // touched point.
    hit.distance = cb.m_closestHitFraction * dist;
    hit.point = ToGlm(cb.point);
    hit.normal = glm::normalize(ToGlm(cb.normal));
    return true;
}
}  // namespace

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                              QueryTriggers triggers) {
    impl_->FlushPending();
    btSphereShape shape(std::max(radius, 1e-4f));
    return Sweep(*impl_, shape, origin, direction, hit, maxDistance,
                 MakeFilter(impl_.get(), layerMask, triggers));
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                               std::uint32_t layerMask, QueryTriggers triggers) {
    impl_->FlushPending();
    // The two points are the centres of the caps, so their distance is the height Bullet wants,
    // and the radius is added beyond both ends.
    const glm::vec3 axis = point2 - point1;
    const float h = glm::length(axis);
    // Points this close make a sphere, and the axis could not be normalised.
    if (h < 1e-6f) return SphereCast(point1, radius, direction, hit, maxDistance, layerMask, triggers);
    // A Y capsule turned onto the axis, placed at the midpoint.
    btCapsuleShape capsule(std::max(radius, 1e-4f), h);
    const glm::quat rot = glm::rotation(glm::vec3(0, 1, 0), axis / h);
    const glm::vec3 mid = (point1 + point2) * 0.5f;
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    SweepHits cb;
    cb.f = MakeFilter(impl_.get(), layerMask, triggers);
    ClosestSweep(*impl_, capsule, btTransform(ToBt(rot), ToBt(mid)),
                 btTransform(ToBt(rot), ToBt(mid + dir * dist)), cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    hit.distance = cb.m_closestHitFraction * dist;
    hit.point = ToGlm(cb.point);
    hit.normal = glm::normalize(ToGlm(cb.normal));
    return true;
}

// ---- the collider-mover --------------------------------------------------------------------------------

namespace {

// The tools of one MoveController call. Its methods move the pos they are given and collect hits,
// while the transform stays untouched until the caller has chosen a result. Only Recover moves the
// Bullet object, because the overlap test reads its pose.
struct Mover {
    PhysicsWorld::Impl& impl;
    CharacterController& cc;
    PhysicsProxy& proxy;
    btConvexShape& shape;
    QueryFilter filter;
    std::vector<ControllerHit>& hits;
    // Distance kept from whatever is touched, so that the next sweep does not begin in contact
    // with it.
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

    // For a unit normal, y is the cosine of the slope: with a limit of 45 degrees, 0.7071, a slope
    // of 30 degrees has 0.866 and can be walked on. The small allowance lets a slope right at the
    // limit pass.
    bool Walkable(const glm::vec3& n) const { return n.y >= cosLimit - 1e-4f; }

    // Moves the capsule from pos along delta until it touches something, stopping `gap` short of it.
    Touch Sweep(glm::vec3& pos, const glm::vec3& delta) {
        Touch t;
        const float len = glm::length(delta);
        if (len < 1e-6f) return t;
        SweepHits cb;
        cb.f = filter;
        // The sweep starts where the mover's own object stands, which would otherwise be the first
        // thing it hits.
        cb.skip = proxy.object.get();
        ClosestSweep(impl, shape, btTransform(btQuaternion::getIdentity(), ToBt(pos)),
                     btTransform(btQuaternion::getIdentity(), ToBt(pos + delta)), cb);
        const glm::vec3 dir = delta / len;
        if (!cb.collider) {
            pos += delta;
            t.travel = len;
            return t;
        }
        t.hit = true;
        // A hit halfway along 0.2 with a gap of 0.005 travels 0.095. When the surface is nearer
        // than the gap the capsule stays put and does not back away.
        t.travel = std::max(cb.m_closestHitFraction * len - gap, 0.0f);
        pos += dir * t.travel;
        t.point = ToGlm(cb.point);
        t.normal = ToGlm(cb.normal);
        const float nl = glm::length(t.normal);
        // Without a usable normal, the way it came from is taken as one.
        t.normal = nl > 1e-6f ? t.normal / nl : -dir;
        // Made to face the movement, as the slides remove the part of the move that goes against
        // the normal.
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
        // Leaving one thing can push the capsule into another, so this is repeated up to four
        // times and then left as it is.
        for (int i = 0; i < 4; ++i) {
            proxy.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            impl.dyn.updateSingleAabb(proxy.object.get());
            OverlapHits cb;
            cb.f = filter;
            cb.f.ignoreTriggers = true;
            cb.self = proxy.object.get();
            impl.dyn.contactTest(proxy.object.get(), cb);
            if (!cb.penetrating) return;
            // The gap is added on top, so the capsule ends clear of the surface and not exactly on
            // it.
            pos += ToGlm(cb.push) + glm::normalize(ToGlm(cb.push)) * gap;
        }
    }

    // Horizontal part: slide along walls; walkable slopes low enough to step on are walked up.
    std::uint32_t Side(glm::vec3& pos, const glm::vec3& delta, float footY) {
        std::uint32_t flags = kCollisionNone;
        glm::vec3 remaining = delta;
        // Up to four slides a move, which is enough to follow one wall into another.
        for (int i = 0; i < 4; ++i) {
            // What is left after a slide may be too little to be worth another sweep.
            const float len = glm::length(remaining);
            if (len < 1e-4f) break;
            Touch t = Sweep(pos, remaining);
            if (!t.hit) break;
            glm::vec3 n = t.normal;
            // Judged by the height of the touched point above the foot: with a foot at 0 and a
            // stepOffset of 0.3, points up to 0.32 are low.
            const bool low = t.point.y <= footY + cc.stepOffset + 0.02f;
            const bool climbable = Walkable(n) && low;
            if (!climbable) {
                // For an edge the height follows from the curve of the cap: with radius 0.5, a
                // normal with y = 0.6 puts it 0.5 * 0.4 = 0.2 above the foot, within a stepOffset
                // of 0.3.
                flags |= kCollisionSides;
                // Where the lower hemisphere meets an edge, the normal tells the edge's height.
                if (n.y >= 0.0f && (low || radius * (1.0f - n.y) <= cc.stepOffset + 0.02f)) ledge = true;
                // The normal is laid flat, so that a wall or a steep slope turns the move aside
                // but does not lift it.
                n.y = 0;
                const float hl = glm::length(n);
                // A normal that was nearly vertical leaves no sideways direction to slide along.
                if (hl < 1e-4f) break;
                n /= hl;
            }
            glm::vec3 rest = remaining * (1.0f - t.travel / len);
            // Takes the part going into the surface out of the rest. (1, 0, 0) against the normal
            // (-0.6, 0, 0.8) has a dot product of -0.6 and becomes (0.64, 0, 0.48), which runs
            // along the wall.
            rest -= n * glm::dot(rest, n);
            if (!climbable) rest.y = 0;
            // A slide that no longer leads the way that was asked for ends the move; in a corner
            // it would go back and forth.
            if (glm::dot(rest, delta) <= 0) break;
            remaining = rest;
        }
        return flags;
    }

    // Downward part: stop on walkable ground, slide down what is too steep to stand on.
    std::uint32_t Down(glm::vec3& pos, float distance, glm::vec3* landNormal) {
        std::uint32_t flags = kCollisionNone;
        // With a distance of 0 nothing is swept and no ground is reported, so a move has to
        // contain some fall for isGrounded to be true after it.
        glm::vec3 remaining(0, -distance, 0);
        for (int i = 0; i < 4; ++i) {
            const float len = glm::length(remaining);
            if (len < 1e-4f) break;
            Touch t = Sweep(pos, remaining);
            if (!t.hit) break;
            flags |= kCollisionBelow;
            // Gets the last surface touched. If none is, the caller's own value stays.
            if (landNormal) *landNormal = t.normal;
            if (Walkable(t.normal)) break;
            glm::vec3 rest = remaining * (1.0f - t.travel / len);
            rest -= t.normal * glm::dot(rest, t.normal);
            // What is left no longer leads down, so there is nothing more to fall.
            if (rest.y >= 0) break;
            remaining = rest;
        }
        return flags;
    }
};

}  // namespace

std::uint32_t PhysicsWorld::MoveController(CharacterController& cc, const glm::vec3& displacement) {
    Impl& m = *impl_;
    PhysicsProxy* p = cc.proxy_;
    if (!p || !cc.isActiveAndEnabled()) return kCollisionNone;
    // The mover may have just been enabled or resized, in which case its object is built here.
    m.FlushPending();
    if (!p->object || !p->inWorld || !p->shape) return kCollisionNone;
    Transform& t = cc.transform();
    bool teleported = false;
    // A move records the version it leaves behind, so a different one means that something else
    // has placed the object since.
    if (t.version() != p->version) {
        teleported = true;
        if (AbsScale(t) != p->scale)
            m.BuildProxy(*p);
        else
            m.PlaceProxy(*p);
        p->version = t.version();
    }
    // Comes after the placing above, so a teleport still takes effect. The old flags are returned,
    // so a mover that stands still stays grounded.
    if (glm::length(displacement) < cc.minMoveDistance) {
        cc.velocity_ = glm::vec3(0.0f);
        return cc.flags_;
    }

    // Hit lists kept from move to move; a behaviour moving another mover from its hit callback finds
    // them taken and gets fresh ones.
    std::vector<ControllerHit> hits = std::move(m.moverHits), spare = std::move(m.moverSpareHits);
    hits.clear();
    // The cast relies on MakeShape giving a mover a btCapsuleShape.
    const auto* capsule = static_cast<const btCapsuleShape*>(p->shape.get());
    Mover mv{m,
             cc,
             *p,
             *static_cast<btConvexShape*>(p->shape.get()),
             MakeFilter(&m, kAllLayers, QueryTriggers::Ignore),
             hits};
    // Turns on the layer matrix for the mover's layer and keeps its own object and children out of
    // the way.
    mv.filter.mover = &cc;
    // A tenth of the skin within bounds: the default of 0.08 gives 0.008.
    mv.gap = std::clamp(cc.skinWidth * 0.1f, 0.001f, 0.01f);
    mv.cosLimit = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    mv.radius = capsule->getRadius();
    // From the centre to the foot: for height 2 and radius 0.5 that is 0.5 + 0.5 = 1.
    const float halfHeight = capsule->getHalfHeight() + capsule->getRadius();

    const glm::vec3 start = t.TransformPoint(cc.center());
    glm::vec3 origin = start;
    // The overlap test is made only after a jump or a rebuild, since sweeps that keep the gap do
    // not sink the capsule into things.
    if (teleported || p->recover) mv.Recover(origin);
    p->recover = false;
    // Taken before any lift, so the limit for a step counts from where the mover stood.
    const float footY = origin.y - halfHeight;
    const glm::vec3 horizontal(displacement.x, 0, displacement.z);
    const float up = std::max(displacement.y, 0.0f), down = std::max(-displacement.y, 0.0f);

    glm::vec3 pos = origin;
    std::uint32_t flags = kCollisionNone;
    // Up (by the move's own rise plus any step-up, as far as a ceiling allows), across, then down by
    // as much as was risen for the step and the move's own fall.
    auto attempt = [&](float stepUp) {
        // May run twice, so everything a try changes is set back to the start first.
        pos = origin;
        flags = kCollisionNone;
        mv.hits.clear();
        mv.ledge = false;
        float lifted = 0.0f;
        if (up + stepUp > 0) {
            Mover::Touch u = mv.Sweep(pos, glm::vec3(0, up + stepUp, 0));
            lifted = u.travel;
            // A ceiling that stops the step-up alone is not reported, only one that cuts short the
            // rise asked for.
            if (u.hit && up > 0 && lifted < up) flags |= kCollisionAbove;
        }
        // With no rise asked for, a step of 0.3 and a ceiling that allows 0.2, this is 0.2, and
        // the same 0.2 is taken back on the way down along with any fall.
        const float stepLifted = std::max(lifted - up, 0.0f);
        if (glm::length(horizontal) > 0) flags |= mv.Side(pos, horizontal, footY);
        // Straight up counts as ground to stand on, so a try that meets nothing below is not
        // turned down as too steep.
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
        // mv.hits refers to this list, so the swap parks the hits of the plain try in spare and
        // gives the second try a list of its own.
        std::swap(hits, spare);
        const auto [stepLifted, land] = attempt(cc.stepOffset);
        const glm::vec3 along = glm::normalize(horizontal);
        const bool farther = glm::dot(pos - plainPos, along) > 1e-4f;
        // A step-up that ends no higher than it began needs no walkable ground, as the mover has
        // not climbed anything.
        const bool standing = !(stepLifted > 0 && pos.y > origin.y + 1e-3f && !mv.Walkable(land));
        if (!farther || !standing) {
            // Position, flags and hits belong to the same try and are restored together.
            pos = plainPos;
            flags = plainFlags;
            std::swap(hits, spare);
        }
    }

    // Moved by the difference, since the object's position and the capsule's centre may lie apart.
    // Measured from start, it includes a push out by Recover.
    t.setPosition(t.position() + (pos - start));
    // Queries and other movers then find the capsule at its new place without waiting for the next
    // step.
    m.PlaceProxy(*p);
    // Keeps the next move from taking this one for a teleport.
    p->version = t.version();
    // Flags and velocity are stored before the callbacks, so a behaviour that asks for them there
    // gets those of this move.
    cc.flags_ = flags;
    const float dt = world_.time().deltaTime();
    // Measured over the frame's time: 0.1 in 0.02 s gives 5. When no time has passed it is zero.
    cc.velocity_ = dt > 0 ? (pos - start) / dt : glm::vec3(0.0f);

    GameObject& g = cc.gameObject();
    // Sent once the whole move is settled, and for the hits of the chosen try only.
    for (const ControllerHit& h : hits)
        for (std::size_t i = 0; i < g.components().size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g.components()[i].get()); b && !b->IsDestroyed())
                b->OnControllerColliderHit(h);
    // Hands the storage back so the next move need not allocate; the contents are cleared when it
    // starts.
    m.moverHits = std::move(hits);
    m.moverSpareHits = std::move(spare);
    return flags;
}

}  // namespace engine
