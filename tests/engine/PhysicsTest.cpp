// Queries, triggers, bodies and joints of the physics world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Writes what the physics world tells its object, as "Enter:Other".
class Recorder : public Behaviour {
public:
    std::vector<std::string> log;
    // Filled only on CollisionEnter, with copies, so a test can look at the contact after the step
    // is over.
    std::vector<Collision> hits;
    void OnTriggerEnter(Collider& c) override { log.push_back("Enter:" + c.name()); }
    void OnTriggerStay(Collider& c) override { log.push_back("Stay:" + c.name()); }
    void OnTriggerExit(Collider& c) override { log.push_back("Exit:" + c.name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter:" + c.collider->name());
        hits.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit:" + c.collider->name());
    }
    // Matches whole entries, so "Enter:Muro" does not count "CollisionEnter:Muro".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

// Each test has a world with physics attached. PhysicsWorld is built on the world, so it has to be
// declared after it; it is then also destroyed first.
struct PhysicsTest : ::testing::Test {
    World world;
    PhysicsWorld physics{world};

    // Centred on pos and without a body, so it is a static collider unless the test adds a
    // Rigidbody to its object.
    BoxCollider* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false,
                     int layer = 0) {
        GameObject* g = world.CreateGameObject(name);
        g->setLayer(layer);
        g->transform().setPosition(pos);
        auto* b = g->AddComponent<BoxCollider>();
        b->setSize(size);
        b->setIsTrigger(trigger);
        return b;
    }
    // A sphere with a body, dynamic until a test makes it kinematic.
    Rigidbody* Ball(const std::string& name, glm::vec3 pos, float radius = 0.5f, bool gravity = true) {
        GameObject* g = world.CreateGameObject(name);
        g->transform().setPosition(pos);
        g->AddComponent<SphereCollider>()->setRadius(radius);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->setUseGravity(gravity);
        return rb;
    }
    // Fifty steps make one second of simulated time.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

}  // namespace

// A trigger at z 2.5..3.5, a wall on layer 8 at 5.5..6.5, a box on Default at 9.5..10.5.
TEST_F(PhysicsTest, RaycastHonoursTriggersMasksAndLength) {
    Box("Zona", {0, 0, 3}, glm::vec3(1), true);
    Box("Muro", {0, 0, 6}, glm::vec3(1), false, 8);
    Box("Caja", {0, 0, 10}, glm::vec3(1));
    // Every layer but 8, the one the wall is on.
    const std::uint32_t notWall = kAllLayers & ~(1u << 8);
    struct Case {
        const char* what;
        float maxDistance;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    } cases[] = {
        {"trigger in front is hit", PhysicsWorld::kInfinity, kAllLayers, QueryTriggers::Collide, "Zona",
         2.5f},
        {"trigger ignored", PhysicsWorld::kInfinity, kAllLayers, QueryTriggers::Ignore, "Muro", 5.5f},
        {"masked-out layer skipped", PhysicsWorld::kInfinity, notWall, QueryTriggers::Ignore, "Caja", 9.5f},
        {"too short", 5.0f, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"just long enough", 5.6f, kAllLayers, QueryTriggers::Ignore, "Muro", 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr);
        // After a miss there is nothing in hit to compare.
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin along unit z, so the z of the hit point equals the
        // distance. The normal points back at the ray.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }

    RaycastHit hit;
    // The second argument is the end point, not a direction. A line to z 8 passes the wall's face
    // at 5.5, and one to z 5 stops short of it.
    EXPECT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 8}, hit, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->name(), "Muro");
    EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 5}, hit, kAllLayers, QueryTriggers::Ignore));

    // Not sorted here, so RaycastAll itself must return the hits nearest first; by default it
    // includes triggers and layer 8.
    std::vector<std::string> order;
    for (const RaycastHit& h : physics.RaycastAll({0, 0, 0}, {0, 0, 1})) order.push_back(h.collider->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Zona", "Muro", "Caja"}));
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatItTouches) {
    Box("Zona", {0, 0, 3}, glm::vec3(1), true);
    Box("Muro", {0, 0, 6}, glm::vec3(1), false, 8);
    // Sorted so that the checks do not depend on the order in which the query finds colliders.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The centre at z 4.5 is 1.0 from both boxes, whose facing sides are at 3.5 and 5.5. A radius
    // of 1.2 reaches both, and 0.9 further down reaches neither.
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 4.5f}, 1.2f)), (std::vector<std::string>{"Muro", "Zona"}));
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 4.5f}, 1.2f, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Muro"}));
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 4.5f}, 1.2f, 1u << 8)), (std::vector<std::string>{"Muro"}));
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 4.5f}, 0.9f).empty());
}

// Colliders under a body form one compound; a query still names the child it hit.
TEST_F(PhysicsTest, QueriesNameTheChildOfACompoundBody) {
    GameObject* root = world.CreateGameObject("Carrito");
    // Kinematic, so gravity does not pull it away from where the rays are aimed.
    root->AddComponent<Rigidbody>()->setIsKinematic(true);
    for (float x : {-2.0f, 2.0f}) {
        GameObject* part = world.CreateGameObject(x < 0 ? "Izquierda" : "Derecha");
        part->transform().SetParent(&root->transform());
        part->transform().setLocalPosition({x, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    // Moved after the parts were attached, so the queries must find them at their new place. Their
    // near faces are at 5 - 0.5 = 4.5.
    root->transform().setPosition({0, 0, 5});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Derecha");
    EXPECT_EQ(hit.rigidbody(), root->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(physics.Raycast({-2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Izquierda");
    // The parts cover x -2.5 to -1.5 and 1.5 to 2.5. A ray through the gap must miss, so the
    // compound is not treated as one big box.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// A kinematic body walked through a trigger, one step at a time.
TEST_F(PhysicsTest, TriggerSendsEnterThenStayEachStepThenExitToBothSides) {
    // The zone reaches from -1 to 1 and the ball has radius 0.25, so they overlap while the ball's
    // centre is within 1.25 of the origin.
    BoxCollider* zone = Box("Zona", {0, 0, 0}, glm::vec3(2), true);
    auto* onZone = zone->gameObject().AddComponent<Recorder>();
    Rigidbody* body = Ball("Jugador", {-3, 0, 0}, 0.25f);
    body->setIsKinematic(true);
    auto* onBody = body->gameObject().AddComponent<Recorder>();
    // Static colliders overlapping each other say nothing.
    Box("Mesa", {0, 0.5f, 0}, glm::vec3(0.5f));

    int inside = 0;
    // 61 positions from x -3 to 3, so the walk starts and ends well outside the zone.
    for (int i = 0; i <= 60; ++i) {
        const float x = -3.0f + 0.1f * static_cast<float>(i);
        body->transform().setPosition({x, 0, 0});
        world.Step(0.02f);
        // The margin keeps rounding from deciding a position right at the edge. The positions from
        // -1.2 to 1.2 count, 25 in all.
        if (std::abs(x) < 1.25f - 1e-3f) ++inside;
    }
    ASSERT_FALSE(onZone->log.empty());
    EXPECT_EQ(onZone->log.front(), "Enter:Jugador");
    EXPECT_EQ(onZone->log.back(), "Exit:Jugador");
    EXPECT_EQ(onZone->Count("Enter:Jugador"), 1);
    EXPECT_EQ(onZone->Count("Exit:Jugador"), 1);
    // The first step inside sends Enter and the later ones Stay: 25 inside gives 24, with one
    // either way for the edges.
    EXPECT_NEAR(onZone->Count("Stay:Jugador"), inside - 1, 1);
    EXPECT_EQ(onZone->Count("Enter:Mesa") + onZone->Count("Stay:Mesa"), 0);
    EXPECT_EQ(onBody->Count("Enter:Zona"), 1);
    EXPECT_EQ(onBody->Count("Exit:Zona"), 1);
}

TEST_F(PhysicsTest, TriggerTurnedSolidMidOverlapSendsExitThenBlocks) {
    BoxCollider* wall = Box("Muro", {2, 0, 0}, {1, 4, 4}, true);
    auto* onWall = wall->gameObject().AddComponent<Recorder>();
    Rigidbody* ball = Ball("Bola", {0, 0, 0}, 0.5f, false);
    // The wall's near face is at x 1.5, so the ball touches it with its centre at 1.0. At 0.06 a
    // step the loop below stops once the centre reaches 1.4, well into the overlap; the 2 s limit
    // ends it if the ball never gets there.
    ball->setVelocity({3, 0, 0});
    auto* onBall = ball->gameObject().AddComponent<Recorder>();
    while (ball->transform().position().x < 1.4f && world.time().time() < 2.0f) world.Step(0.02f);
    ASSERT_EQ(onWall->Count("Enter:Bola"), 1);
    ASSERT_EQ(onWall->Count("Exit:Bola"), 0);

    wall->setIsTrigger(false);
    // Put back in the open, so that it meets the now solid wall from outside instead of starting
    // within it. Both changes happen between steps, and the Exit is expected in the very next one.
    ball->transform().setPosition({-1, 0, 0});
    ball->setVelocity({3, 0, 0});
    Steps(1);
    EXPECT_EQ(onWall->Count("Exit:Bola"), 1);
    EXPECT_EQ(onBall->Count("Exit:Muro"), 1);
    Steps(60);
    // Blocked, the centre stays near 1.0. Unhindered, 60 steps at 0.06 would carry it 3.6 further,
    // right through the wall.
    EXPECT_LT(ball->transform().position().x, 1.05f);
    EXPECT_EQ(onBall->Count("CollisionEnter:Muro"), 1);
}

TEST_F(PhysicsTest, ColliderLeavingMidOverlapSendsExit) {
    struct Case {
        const char* what;
        // Plain function pointers are enough, as the lambdas capture nothing.
        void (*leave)(Collider&);
    } cases[] = {
        {"collider disabled", [](Collider& c) { c.setEnabled(false); }},
        {"object switched off", [](Collider& c) { c.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world for each case, so that no overlap is left over from the one before.
        World w;
        PhysicsWorld p(w);
        GameObject* zone = w.CreateGameObject("Zona");
        // Zone and ball both sit at the origin, so they overlap from the first step on.
        zone->AddComponent<BoxCollider>()->setIsTrigger(true);
        GameObject* ball = w.CreateGameObject("Bola");
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* onBall = ball->AddComponent<Recorder>();
        w.Step(0.02f);
        ASSERT_EQ(onBall->Count("Enter:Zona"), 1);
        c.leave(*zone->GetComponent<BoxCollider>());
        w.Step(0.02f);
        // A second step, so that a repeated Exit or a late Stay would show in the checks below.
        w.Step(0.02f);
        EXPECT_EQ(onBall->Count("Exit:Zona"), 1);
        EXPECT_EQ(onBall->log.back(), "Exit:Zona");
    }
}

TEST_F(PhysicsTest, DynamicBodyFallsAndLandsKinematicBodyStays) {
    Box("Suelo", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = world.CreateGameObject("Caja");
    crate->transform().setPosition({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    auto* onCrate = crate->AddComponent<Recorder>();
    Rigidbody* still = Ball("Quieta", {3, 3, 0});
    still->setIsKinematic(true);

    Steps(10);
    // Ten steps are 0.2 s, and 0.04 is that squared: free fall covers about 0.196 in this time.
    EXPECT_LT(crate->transform().position().y, 3.0f - 0.5f * 9.81f * 0.04f);
    // That makes 3 s in all. The drop of 2.5 takes about 0.7 s, so the crate has long come to rest
    // with its centre half its height above the floor.
    Steps(140);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // Ball turned gravity on for this one; being kinematic overrides that.
    EXPECT_NEAR(still->transform().position().y, 3.0f, 1e-5f);
    ASSERT_EQ(onCrate->Count("CollisionEnter:Suelo"), 1);
    const Collision& c = onCrate->hits.front();
    EXPECT_EQ(c.gameObject->name(), "Suelo");
    EXPECT_NEAR(c.point.y, 0.0f, 0.1f);
    // The normal points from the other object toward the one being told, here upward from the
    // floor to the crate.
    EXPECT_GT(c.normal.y, 0.9f);
    EXPECT_GT(c.relativeVelocity.y, 3.0f);  // the floor comes up at the falling crate
}

// A dart-sized body at 40 m/s crosses 0.8 per step, far more than the thin things in its way: with
// continuous detection it stops at them whether they stand still or are kinematic, and pushes them
// when they are dynamic.
TEST_F(PhysicsTest, FastContinuousBodyStopsAtThinThings) {
    struct Caso {
        const char* nombre;
        bool cuerpo;      // the thin thing has a body
        bool cinematico;  // kinematic, else dynamic
    } casos[] = {{"static", false, false}, {"kinematic", true, true}, {"dynamic", true, false}};
    float z = 0.0f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        z += 10.0f;  // each case in a lane of its own
        // The plank covers x 2.94 to 3.06. The dart, 0.12 long, would go from x 2.4 in one step to
        // 3.2 in the next and touch the plank in neither, so checks at the end of each step would
        // miss it.
        BoxCollider* tabla = Box(std::string("Tabla ") + c.nombre, {3, 0, z}, {0.12f, 0.5f, 0.5f});
        if (c.cuerpo) {
            auto* rb = tabla->gameObject().AddComponent<Rigidbody>();
            rb->setIsKinematic(c.cinematico);
            // Otherwise the dynamic plank would drop out of the dart's path, as nothing holds it
            // up.
            rb->setUseGravity(false);
        }
        GameObject* dardo = world.CreateGameObject("Dardo");
        dardo->transform().setPosition({0, 0, z});
        dardo->AddComponent<BoxCollider>()->setSize({0.12f, 0.015f, 0.015f});
        auto* rb = dardo->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        rb->setVelocity({40, 0, 0});
        Steps(10);
        // Compared with where the plank is now, since the dynamic one has moved on from x 3. With
        // nothing in the way the dart would be at 8.
        EXPECT_LT(dardo->transform().position().x, tabla->transform().position().x) << "went through";
        if (c.cuerpo && !c.cinematico) {
            EXPECT_GT(tabla->transform().position().x, 3.5f) << "not pushed";
        }
    }
}

// A body at rest falls asleep after two seconds and wakes when pushed, when moved by hand or when what
// holds it up goes away.
TEST_F(PhysicsTest, RestingBodiesSleepAndWakeWhenDisturbed) {
    BoxCollider* suelo = Box("Suelo", {0, -0.5f, 0}, {10, 1, 10});
    // Radius 0.5 at height 0.5: both balls start out resting on the floor.
    Rigidbody* a = Ball("A", {-2, 0.5f, 0});
    Rigidbody* b = Ball("B", {2, 0.5f, 0});
    // 3 s, one more than a body at rest needs to fall asleep.
    Steps(150);
    ASSERT_TRUE(a->IsSleeping());
    ASSERT_TRUE(b->IsSleeping());

    a->setVelocity({1, 0, 0});
    Steps(1);
    EXPECT_FALSE(a->IsSleeping());
    EXPECT_GT(a->transform().position().x, -2.0f);

    // Only the transform changes, no velocity is given; a ball that stayed asleep would hang at
    // height 3.
    b->transform().setPosition({2, 3, 0});
    Steps(5);
    EXPECT_FALSE(b->IsSleeping());
    EXPECT_LT(b->transform().position().y, 3.0f);

    // 4 s: about 0.7 to fall back to the floor, then the two seconds of rest before sleep.
    Steps(200);
    ASSERT_TRUE(b->IsSleeping());
    // Nothing touches the ball itself, so it must be woken by losing its support. Ten steps of
    // free fall take it from 0.5 to about 0.3.
    suelo->setEnabled(false);
    Steps(10);
    EXPECT_LT(b->transform().position().y, 0.4f) << "left hanging in the air";
}

TEST_F(PhysicsTest, IgnoredLayersPassThrough) {
    // Ignored by this physics world, and by the world's project.
    physics.IgnoreLayerCollision(9, 0);
    // Layer 10 is ignored by way of the project's list, layer 9 by the direct call; both routes
    // must have the same effect.
    world.project().SetIgnoredCollisions({{10, 0}});
    Box("Suelo", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ghost = Ball("Fantasma", {0, 1, 0});
    // The layer changes after the collider and body exist, so the filter has to follow the
    // object's current layer.
    ghost->gameObject().setLayer(9);
    Rigidbody* bone = Ball("Hueso", {3, 1, 0});
    bone->gameObject().setLayer(10);
    Rigidbody* crate = Ball("Caja", {-3, 1, 0});
    // In 1 s of free fall a ball drops about 4.9, far below the floor.
    Steps(50);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_LT(bone->transform().position().y, -1.0f);
    // The control: on the default layer the same ball lands as usual.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

// Two modes divide by mass and two multiply by the step. For a push of 2 on mass 4, Impulse gives
// 2 / 4 = 0.5 and Force 0.5 * 0.02 = 0.01; Acceleration ignores the mass and gives 2 * 0.02 =
// 0.04, and VelocityChange gives the full 2.
TEST_F(PhysicsTest, ForceModesChangeVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step for a push of 2 on a body of mass 4
    } cases[] = {
        {ForceMode::VelocityChange, 2.0f},
        {ForceMode::Impulse, 0.5f},
        {ForceMode::Acceleration, 2.0f * 0.02f},
        {ForceMode::Force, 0.5f * 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World w;
        PhysicsWorld p(w);
        GameObject* g = w.CreateGameObject("Cuerpo");
        g->AddComponent<SphereCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->setMass(4);
        rb->setUseGravity(false);
        rb->AddForce({2, 0, 0}, c.mode);
        w.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    }
}

TEST_F(PhysicsTest, SpringJointPullsBodyWithinMaxDistance) {
    GameObject* hook = world.CreateGameObject("Gancho");
    hook->transform().setPosition({0, 5, 0});
    auto* anchorBody = hook->AddComponent<Rigidbody>();
    // The hook stays put, so all of the spring's pull goes into moving the weight.
    anchorBody->setIsKinematic(true);
    // Starts 6 away from the hook, 5 beyond maxDistance. Without gravity only the joint acts on
    // it.
    Rigidbody* weight = Ball("Peso", {6, 5, 0}, 0.25f, false);
    auto* joint = weight->gameObject().AddComponent<SpringJoint>();
    joint->connectedBody = anchorBody;
    joint->spring = 40;
    joint->damper = 15;  // about critical: it settles without swinging through the slack
    joint->maxDistance = 1;
    // After half a second the weight only has to be under way, at least 0.5 closer than it
    // started.
    Steps(25);
    const float early = glm::length(weight->transform().position() - hook->transform().position());
    EXPECT_LT(early, 5.5f);
    // 5 s in all, enough to settle near maxDistance. The lower bound below matters as much as the
    // upper one: a spring that kept pulling would bring the weight all the way to the hook.
    Steps(225);
    const float d = glm::length(weight->transform().position() - hook->transform().position());
    EXPECT_LT(d, 1.1f);
    EXPECT_GT(d, 0.9f);  // inside the slack the spring lets go
}
