#pragma once
// The Bullet side of one PhysicsWorld: Bullet's world and the proxies and bodies that stand for the
// components in it. Each job lives in a file of its own beside this one:
//   Backend.cpp   the world's set-up and the pair filter (which pairs may touch)
//   Shapes.cpp    shapes, proxies and bodies built from the components
//   Sync.cpp      pending rebuilds, wake-ups, tree rebalancing, poses in and out of Bullet
//   Contacts.cpp  touching pairs into events, and their delivery
//   Queries.cpp   ray casts, sweeps and overlaps with their filters
//   Mover.cpp     the collider-mover's collide and slide
//   Springs.cpp   spring joints
//   Registration.cpp  components joining and leaving the world

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/Contacts.h"
#include "engine/physics/bullet/DynamicsWorld.h"
#include "engine/physics/bullet/LayerMatrix.h"
#include "engine/physics/bullet/Objects.h"

namespace engine::bullet {

struct Backend {
    explicit Backend(PhysicsWorld& owner);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // ---- which pairs interact (Backend.cpp)
    bool LayersMeet(int a, int b) const { return layers.Meet(a, b, owner.world().project()); }
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // After the matrix changed: pairs it now refuses go, and pairs it now lets through are looked for.
    void LayersChanged(bool someAllowedAgain);

    // ---- building (Shapes.cpp)
    std::unique_ptr<btCollisionShape> MakeShape(PhysicsProxy& p, const glm::vec3& scale);
    static btTransform LeafPose(const PhysicsProxy& p);
    static btTransform BodyPose(const PhysicsBody& b);
    void RemoveObject(PhysicsProxy& p);
    void BuildProxy(PhysicsProxy& p);
    void PlaceProxy(PhysicsProxy& p);
    void ApplyBodySettings(PhysicsBody& b);
    void BuildBody(PhysicsBody& b);

    // ---- keeping Bullet in step with the components (Sync.cpp)
    void WakeAround(const btCollisionObject& o);
    void FlushPending();
    void Rebalance();
    void SyncTransforms();
    // One step of the simulation: queued moves of bodies, springs, Bullet's step, poses written back.
    void Simulate(float dt);

    // ---- spring joints (Springs.cpp)
    void ApplySprings();

    PhysicsWorld& owner;
    // Bullet's default pools hold 4096 contact manifolds and pair algorithms (4.4 MB) from the start; the
    // house peaks near 40 manifolds and 150 pairs. Past the pool Bullet takes blocks from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};

    struct Filter : btOverlapFilterCallback {
        const Backend* backend = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return backend->PairAllowed(static_cast<btCollisionObject*>(p0->m_clientObject),
                                        static_cast<btCollisionObject*>(p1->m_clientObject));
        }
    } filter;

    LayerMatrix layers;
    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<SpringJoint*> joints;
    bool anyPending = false;
    Contacts contacts;

    // Leaves in each of the broadphase's trees when it was last rebalanced.
    int balancedLeaves[2] = {0, 0};
    // Tree nodes still to visit in a cast, with where the cast enters them; kept between casts.
    struct CastStep {
        const btDbvtNode* node;
        float enter;
    };
    std::vector<CastStep> castStack;
    // The mover's hit lists, kept from move to move.
    std::vector<ControllerHit> moverHits, moverSpareHits;
};

bool IsDynamic(const PhysicsBody* b);

}  // namespace engine::bullet
