// Heads that follow the player: the transform turners and their limits, and the components that feed an
// animator's look-at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "household/EnemyHeadIK.h"
#include "household/EnemyHeadRotation.h"
#include "household/HeadIK.h"
#include "household/HeadRotation.h"
#include "household/LookAtController.h"
#include "player/FP_CameraLook.h"

namespace noche::pruebas {
namespace {

// The angle runs from +z towards +x: a forward of (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1,
// 0, 0) gives -90. Pitch scales x and z alike, so it drops out of the result.
float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Takes one full turn off anything above 180, so 315 becomes -45 while 80 stays 80. This lets a
// limit be compared with its sign however the Euler angles are reported; input beyond one turn is
// not reduced further.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// A point `distance` m away at `yaw` degrees right of +z and `pitch` degrees up, from `from`.
glm::vec3 Toward(glm::vec3 from, float yaw, float pitch, float distance) {
    // The direction has unit length, so the point is exactly `distance` away at any pitch, but its
    // flat distance shrinks by cos(pitch). At 5 degrees up, 9.5 m is about 9.46 m flat and 10.5 m
    // about 10.46 m.
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    return from + distance * glm::vec3(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
}

struct Cabezas : ::testing::Test {
    // Has to stay the first member: the animation system and both objects below are built from it
    // by their initialisers, which run in declaration order.
    engine::World world;
    engine::AnimationSystem animation{world};
    engine::GameObject* head = world.CreateGameObject("Cabeza");
    engine::GameObject* target = world.CreateGameObject("Objetivo");

    void SetUp() override { head->transform().setPosition({0, 1.6f, 0}); }
};

// The rows come in pairs, one on each side of a limit: 59 and 61 degrees for EnemyHeadIK, 9.5 and
// 10.5 m for EnemyHeadRotation. The second pair sits at 90 degrees, so it also shows that
// EnemyHeadRotation is not held to the other's angle.
TEST_F(Cabezas, TurnersLeaveATargetBeyondTheirLimitsAlone) {
    struct Case {
        const char* what;
        float yaw, distance;
        bool turns;
    } const cases[] = {
        {"EnemyHeadIK", 59.0f, 3.0f, true},
        {"EnemyHeadIK", 61.0f, 3.0f, false},
        {"EnemyHeadRotation", 90.0f, 9.5f, true},
        {"EnemyHeadRotation", 90.0f, 10.5f, false},
    };
    for (const Case& c : cases) {
        // All rows share one head, so the last turn has to be undone. Otherwise the 61 degree row
        // would start at about 59 and fail its expectation of 0 although nothing had turned it.
        head->transform().setRotation(glm::quat(1, 0, 0, 0));
        // A little above the head: EnemyHeadIK turns flat, EnemyHeadRotation measures flat.
        target->transform().setPosition(Toward(head->transform().position(), c.yaw, 5.0f, c.distance));
        // Kept as the base type so that the end of the loop can remove whichever turner the row
        // added.
        engine::Behaviour* b = nullptr;
        if (std::string(c.what) == "EnemyHeadIK") {
            auto* ik = head->AddComponent<EnemyHeadIK>();
            ik->target = &target->transform();
            b = ik;
        } else {
            auto* r = head->AddComponent<EnemyHeadRotation>();
            r->target = &target->transform();
            b = r;
        }
        world.StepSeconds(2.0f);
        if (c.turns) {
            EXPECT_NEAR(Yaw(head->transform()), c.yaw, 1.0f)
                << c.what << " at " << c.yaw << " deg, " << c.distance << " m";
            // The target is 5 degrees up, so a head that tilted towards it would have a forward y
            // of about 0.087, far outside this tolerance.
            EXPECT_NEAR(head->transform().forward().y, 0.0f, 1e-4f)
                << c.what << " turns about the vertical only";
        } else {
            EXPECT_NEAR(Yaw(head->transform()), 0.0f, 1e-4f)
                << c.what << " at " << c.yaw << " deg, " << c.distance << " m";
        }
        // Only the component goes; the head stays for the next row. The step gives the removal a
        // frame to take effect, so that two turners never work on the same head.
        world.Destroy(b);
        world.Step(1 / 60.0f);
    }
}

TEST_F(Cabezas, HeadRotationStopsAtItsLimits) {
    auto* r = head->AddComponent<HeadRotation>();
    r->lookAt = &target->transform();
    // Rows beyond a limit expect the limit itself: 70 up stops at -45, 60 down at 45 and 100 right
    // at 80. The others are reached in full, such as 30 up giving -30. The head is not reset
    // between rows, so each one also has to leave the pose of the row before.
    struct Case {
        float yaw, pitch;          // where the target is; pitch up positive
        float wantYaw, wantPitch;  // the local angles reached; pitch up negative
    } const cases[] = {
        {0, 70, 0, -45}, {0, 30, 0, -30}, {0, -60, 0, 45}, {100, 0, 80, 0}, {-30, 20, -30, -20}};
    for (const Case& c : cases) {
        target->transform().setPosition(Toward(head->transform().position(), c.yaw, c.pitch, 4.0f));
        world.StepSeconds(3.0f);
        // Local angles are read instead of the forward vector because pitch and yaw are limited
        // separately.
        const glm::vec3 e = head->transform().localEulerAngles();
        EXPECT_NEAR(Signed(e.x), c.wantPitch, 0.1f) << "target at " << c.yaw << ", " << c.pitch;
        EXPECT_NEAR(Signed(e.y), c.wantYaw, 0.1f) << "target at " << c.yaw << ", " << c.pitch;
    }
}

// A figure whose animator turns the bone "Cabeza" (1.6 m up) for its look-at; the target is 90 degrees
// to its right, and each component feeds the look-at its own way.
TEST_F(Cabezas, LookAtFeedersTurnTheAnimatorsHeadBone) {
    std::string error;
    // The animators receive only a raw pointer to this controller, so it has to stay alive for as
    // long as the figures are stepped.
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"lookAtBone": "Cabeza", "states": [{"name": "Idle"}]})"), &error);
    ASSERT_TRUE(controller) << error;
    // The headIK rows set no target, so this object is there for the component to find by itself.
    // It shares the target's position, 5 m along +x at the bone's own height, which makes a full
    // turn exactly 90 degrees for every feeder.
    engine::GameObject* playerHead = world.CreateGameObject("PlayerHead");
    playerHead->transform().setPosition({5, 1.6f, 0});
    target->transform().setPosition({5, 1.6f, 0});
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> add;
        float yaw;
    };
    const Case cases[] = {
        {"LookAtController, head weight 0.5",
         [&](engine::GameObject& g) {
             auto* c = g.AddComponent<LookAtController>();
             c->objectToLookAt = &target->transform();
             // Half the weight gives half the turn: 0.5 of 90 degrees is the 45 expected below.
             c->headWeight = 0.5f;
         },
         45.0f},
        {"headIK, at the player's head", [&](engine::GameObject& g) { g.AddComponent<headIK>(); }, 90.0f},
        {"headIK switched off", [&](engine::GameObject& g) { g.AddComponent<headIK>()->ikActive = false; },
         0.0f},
        {"HeadIK with a look object",
         [&](engine::GameObject& g) {
             auto* c = g.AddComponent<HeadIK>();
             // HeadIK has to be switched on, as the inactive row shows by leaving this unset.
             // headIK is the reverse: it works untouched and has a row that switches it off.
             c->ikActive = true;
             c->lookObj = &target->transform();
         },
         90.0f},
        {"HeadIK inactive",
         [&](engine::GameObject& g) { g.AddComponent<HeadIK>()->lookObj = &target->transform(); }, 0.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* figure = world.CreateGameObject("Figura");
        // The fixture's own head has the same name and stands at the same point, so the result is
        // read through this pointer and not by a search for the name.
        engine::GameObject* bone = world.CreateGameObject("Cabeza");
        bone->transform().SetParent(&figure->transform(), false);
        bone->transform().setLocalPosition({0, 1.6f, 0});
        auto* a = figure->AddComponent<engine::Animator>();
        a->runtimeAnimatorController = controller.get();
        c.add(*figure);
        world.StepSeconds(0.2f);
        EXPECT_NEAR(Yaw(bone->transform()), c.yaw, 0.1f) << c.what;
        // Each row gets a figure of its own, so no pose or feeder carries over to the next.
        world.Destroy(figure);
        world.Step(1 / 60.0f);
    }
}

// The houses' player has no "PlayerHead": its head is "Cabeza", a name the figures' own bones share, so
// headIK takes the head the camera look turns.
TEST_F(Cabezas, HeadIKFindsTheHousesPlayerHeadAmongOtherHeads) {
    std::string error;
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"lookAtBone": "Cabeza", "states": [{"name": "Idle"}]})"), &error);
    ASSERT_TRUE(controller) << error;
    engine::GameObject* jugador = world.CreateGameObject("Jugador");
    jugador->SetActive(false);  // only its camera look's head is wanted here
    engine::GameObject* cabeza = world.CreateGameObject("Cabeza");
    cabeza->transform().SetParent(&jugador->transform(), false);
    // The player's 0.8 m plus the head's local 0.8 m puts it at 1.6 m, level with the figure's
    // bone, and 5 m along -x, hence the -90 degrees expected.
    jugador->transform().setPosition({-5, 0.8f, 0});
    cabeza->transform().setLocalPosition({0, 0.8f, 0});
    // This reference is what singles out the right head. The other two objects of that name, the
    // fixture's head and the figure's bone, both stand at (0, 1.6, 0) and could not produce a turn
    // of -90.
    jugador->AddComponent<FP_CameraLook>()->PlayerHead = &cabeza->transform();

    engine::GameObject* figure = world.CreateGameObject("Figura");
    figure->transform().setPosition({0, 0, 0});
    engine::GameObject* bone = world.CreateGameObject("Cabeza");
    bone->transform().SetParent(&figure->transform(), false);
    bone->transform().setLocalPosition({0, 1.6f, 0});
    auto* a = figure->AddComponent<engine::Animator>();
    a->runtimeAnimatorController = controller.get();
    figure->AddComponent<headIK>();
    world.StepSeconds(0.2f);
    EXPECT_NEAR(Yaw(bone->transform()), -90.0f, 0.1f);
}

}  // namespace
}  // namespace noche::pruebas
