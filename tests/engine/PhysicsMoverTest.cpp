// The collider-mover: steps, walls, slopes, triggers, switching off and teleports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

class HitLog : public Behaviour {
  public:
    std::vector<ControllerHit> hits;
    std::vector<std::string> triggers;
    void OnControllerColliderHit(const ControllerHit& h) override { hits.push_back(h); }
    void OnTriggerEnter(Collider& c) override { triggers.push_back("Enter:" + c.name()); }
    void OnTriggerExit(Collider& c) override { triggers.push_back("Exit:" + c.name()); }
};

// A floor whose top is at y 0 and a capsule 2 high, radius 0.5, standing on it at the origin.
struct PhysicsMoverTest : ::testing::Test {
    World world;
    PhysicsWorld physics{world};
    CharacterController* cc = nullptr;
    HitLog* log = nullptr;

    void SetUp() override {
        Box("Suelo", {0, -0.5f, 0}, {40, 1, 40});
        GameObject* g = world.CreateGameObject("Jugador");
        g->transform().setPosition({0, 1.01f, 0});
        cc = g->AddComponent<CharacterController>();
        log = g->AddComponent<HitLog>();
    }
    BoxCollider* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, glm::vec3 euler = glm::vec3(0)) {
        GameObject* g = world.CreateGameObject(name);
        g->transform().setPosition(pos);
        g->transform().setEulerAngles(euler);
        g->AddComponent<BoxCollider>()->setSize(size);
        return g->GetComponent<BoxCollider>();
    }
    glm::vec3 pos() const { return cc->transform().position(); }
    // `n` moves of `step` plus a little gravity, as a walking controller would send them.
    std::uint32_t Walk(glm::vec3 step, int n) {
        std::uint32_t flags = 0;
        for (int i = 0; i < n; ++i) flags = cc->Move(step + glm::vec3(0, -0.05f, 0));
        return flags;
    }
};

}  // namespace

TEST_F(PhysicsMoverTest, StandsOnTheFloor) {
    EXPECT_TRUE(cc->Move({0, -0.1f, 0}) & kCollisionBelow);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(pos().y, 1.0f, 0.02f);
    ASSERT_FALSE(log->hits.empty());
    EXPECT_EQ(log->hits.back().gameObject->name(), "Suelo");
    EXPECT_GT(log->hits.back().normal.y, 0.99f);
}

TEST_F(PhysicsMoverTest, ClimbsStepsUpToStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    } cases[] = {{0.2f, true}, {0.25f, true}, {0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        cc->transform().setPosition({0, 1.01f, 0});
        BoxCollider* step = Box("Escalon", {2.5f, c.height / 2, 0}, {2, c.height, 4});
        Walk({0.1f, 0, 0}, 30);
        if (c.climbs) {
            EXPECT_GT(pos().x, 2.0f);
            EXPECT_NEAR(pos().y, 1.0f + c.height, 0.03f);
        } else {
            EXPECT_NEAR(pos().x, 1.0f, 0.03f);
            EXPECT_NEAR(pos().y, 1.0f, 0.03f);
            EXPECT_TRUE(cc->collisionFlags() & kCollisionSides);
        }
        world.Destroy(&step->gameObject());
        world.Step(0.02f);
    }
}

TEST_F(PhysicsMoverTest, WalksUnderACeilingCloserThanStepOffset) {
    // The head is at 2; a ceiling from x 1 to 7 comes down to within `gap` of it, less than stepOffset,
    // so a full step-up lift would meet it. A step, if any, starts at x 4.
    struct Case {
        float gap, step;
    } cases[] = {{0.1f, 0.0f}, {0.25f, 0.2f}};
    ASSERT_GT(cc->stepOffset, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        cc->transform().setPosition({0, 1.01f, 0});
        std::vector<GameObject*> built{&Box("Techo", {4, 2.25f + c.gap, 0}, {6, 0.5f, 4})->gameObject()};
        if (c.step > 0) built.push_back(&Box("Escalon", {6, c.step / 2, 0}, {4, c.step, 4})->gameObject());
        const std::uint32_t flags = Walk({0.1f, 0, 0}, 50);
        // Rounding the step's edge costs the capsule a little of the way.
        EXPECT_NEAR(pos().x, 5.0f, c.step > 0 ? 0.1f : 0.01f);
        EXPECT_NEAR(pos().y, 1.0f + c.step, 0.03f);
        EXPECT_FALSE(flags & kCollisionSides);
        for (GameObject* g : built) world.Destroy(g);
        world.Step(0.02f);
    }
}

TEST_F(PhysicsMoverTest, StopsAtAWallAndSlidesAlongIt) {
    Box("Pared", {2, 1.5f, 0}, {1, 3, 20});
    const std::uint32_t flags = Walk({0.1f, 0, 0}, 20);
    EXPECT_NEAR(pos().x, 1.0f, 0.03f);
    EXPECT_TRUE(flags & kCollisionSides);
    EXPECT_TRUE(flags & kCollisionBelow);
    const auto& wallHit = log->hits;
    EXPECT_TRUE(std::any_of(wallHit.begin(), wallHit.end(), [](const ControllerHit& h) {
        return h.gameObject->name() == "Pared" && h.normal.x < -0.99f;
    }));

    // Pressed diagonally into the wall, the mover keeps the motion along it.
    const float z0 = pos().z;
    Walk({0.1f, 0, 0.1f}, 20);
    EXPECT_NEAR(pos().x, 1.0f, 0.03f);
    EXPECT_NEAR(pos().z - z0, 2.0f, 0.1f);
}

TEST_F(PhysicsMoverTest, WalksUpGentleSlopesButNotSteepOnes) {
    // Ramps rising toward +x, their surface passing through the origin's height at x = 3.
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20.0f, true}, {60.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        World w;
        PhysicsWorld p(w);
        GameObject* floor = w.CreateGameObject("Suelo");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({40, 1, 40});
        GameObject* ramp = w.CreateGameObject("Rampa");
        const float a = glm::radians(c.degrees);
        // A thick slab turned about z; its top face passes through (3, 0).
        const glm::vec3 n(-std::sin(a), std::cos(a), 0);
        ramp->transform().setPosition(glm::vec3(3 + 10 * std::cos(a), 10 * std::sin(a), 0) - n * 0.5f);
        ramp->transform().setEulerAngles({0, 0, c.degrees});
        ramp->AddComponent<BoxCollider>()->setSize({20, 1, 6});
        GameObject* g = w.CreateGameObject("Jugador");
        g->transform().setPosition({0, 1.01f, 0});
        auto* mover = g->AddComponent<CharacterController>();
        for (int i = 0; i < 60; ++i) mover->Move({0.1f, -0.05f, 0});
        if (c.climbs) {
            EXPECT_GT(g->transform().position().y, 1.5f);
            EXPECT_TRUE(mover->isGrounded());
        } else {
            EXPECT_LT(g->transform().position().y, 1.5f);
            // Put on the steep face, it slides back down under gravity alone.
            const float x = 3.5f, y = (x - 3) * std::tan(a) + 1.3f;
            g->transform().setPosition({x - 0.2f, y, 0});
            for (int i = 0; i < 5; ++i) mover->Move({0, -0.2f, 0});
            const float y0 = g->transform().position().y;
            for (int i = 0; i < 30; ++i) mover->Move({0, -0.2f, 0});
            EXPECT_LT(g->transform().position().y, y0 - 0.3f);
        }
    }
}

TEST_F(PhysicsMoverTest, EntersTriggersWithoutBeingBlocked) {
    BoxCollider* zone = Box("Zona", {2, 1, 0}, {1, 2, 4});
    zone->setIsTrigger(true);
    for (int i = 0; i < 40; ++i) {
        cc->Move({0.1f, -0.05f, 0});
        world.Step(0.02f);
    }
    EXPECT_GT(pos().x, 3.5f);
    EXPECT_EQ(log->triggers, (std::vector<std::string>{"Enter:Zona", "Exit:Zona"}));
}

TEST_F(PhysicsMoverTest, SwitchedOffItFreezesAndATeleportIsRespected) {
    cc->setEnabled(false);
    EXPECT_EQ(cc->Move({1, 0, 0}), kCollisionNone);
    EXPECT_NEAR(pos().x, 0.0f, 1e-6f);
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({-2, 1, 0}, {1, 0, 0}, hit, 4.0f));  // gone from the world too

    cc->setEnabled(true);
    cc->transform().setPosition({5, 1.01f, 5});
    world.Step(0.02f);
    cc->Move({0.1f, -0.05f, 0});
    EXPECT_NEAR(pos().x, 5.1f, 0.01f);
    EXPECT_NEAR(pos().z, 5.0f, 0.01f);
    EXPECT_NEAR(cc->velocity().x, 0.1f / 0.02f, 0.01f);
}
