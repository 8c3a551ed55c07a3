// The animator's IK pass: behaviours on its object set goals after the pose; the look-at turns the
// spine by its body weight and the head by its head weight; the right arm bends for the hand's goal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Sets whatever goals the test asks for, every frame, as a game's behaviour would.
class Metas : public Behaviour, public AnimatorIKHandler {
public:
    int calls = 0;
    float look = 0.0f, body = 0.0f, head = 1.0f;
    glm::vec3 lookAt{0.0f};
    float handWeight = 0.0f, handRotationWeight = 0.0f;
    glm::vec3 hand{0.0f};
    glm::quat handRotation{1, 0, 0, 0};
    void OnAnimatorIK(Animator& a) override {
        ++calls;
        a.SetLookAtPosition(lookAt);
        a.SetLookAtWeight(look, body, head);
        a.SetIKPosition(AvatarIKGoal::RightHand, hand);
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, handWeight);
        a.SetIKRotation(AvatarIKGoal::RightHand, handRotation);
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, handRotationWeight);
    }
};

float Yaw(const Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// A figure facing +z: Torso at 1 m, its Cabeza 0.5 m above, and a right arm out along +x from the
// shoulder (Hombro, Codo, Mano, 0.3 m apart), slightly bent so the elbow knows which way to fold.
struct AnimatorIK : ::testing::Test {
    World world;
    AnimationSystem animation{world};
    GameObject* figura = world.CreateGameObject("Figura");
    Transform* torso = Child("Torso", &figura->transform(), {0, 1, 0});
    Transform* cabeza = Child("Cabeza", torso, {0, 0.5f, 0});
    Transform* hombro = Child("Hombro", torso, {0.2f, 0.4f, 0});
    Transform* codo = Child("Codo", hombro, {0.3f, 0, 0.02f});
    Transform* mano = Child("Mano", codo, {0.3f, 0, -0.02f});
    std::unique_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    Metas* metas = nullptr;

    Transform* Child(const char* name, Transform* parent, glm::vec3 at) {
        GameObject* g = world.CreateGameObject(name);
        g->transform().SetParent(parent, false);
        g->transform().setLocalPosition(at);
        return &g->transform();
    }
    void SetUp() override {
        std::string error;
        controller = AnimatorController::FromJson(
            nlohmann::json::parse(R"({"lookAtBone": "Torso/Cabeza", "states": [{"name": "Idle"}]})"), &error);
        ASSERT_TRUE(controller) << error;
        animator = figura->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller.get();
        animator->rightHandBone = "Torso/Hombro/Codo/Mano";
        metas = figura->AddComponent<Metas>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1f);
    }
};

TEST_F(AnimatorIK, LookAtTurnsTheSpineByTheBodyWeightAndTheHeadTheRest) {
    metas->lookAt = {10, 1.5f, 0};  // 90 degrees to the right of both
    metas->look = 1.0f;
    metas->head = 1.0f;
    struct Case {
        float body;
        float torso, head;
    } const cases[] = {{0.0f, 0.0f, 90.0f}, {1.0f, 45.0f, 90.0f}, {0.5f, 22.5f, 90.0f}};
    for (const Case& c : cases) {
        metas->body = c.body;
        Frames(2);  // from the rest pose each frame: the turns do not pile up
        EXPECT_NEAR(Yaw(*torso), c.torso, 0.1f) << "body " << c.body;
        EXPECT_NEAR(Yaw(*cabeza), c.head, 0.5f) << "body " << c.body;  // a leaning torso moves it a little
    }
    EXPECT_GT(metas->calls, 0);
    // Weights past full count as full; none leaves both as animated.
    metas->look = 79.0f;
    metas->body = 0.0f;
    Frames(1);
    EXPECT_NEAR(Yaw(*cabeza), 90.0f, 0.1f);
    metas->look = 0.0f;
    Frames(1);
    EXPECT_NEAR(Yaw(*cabeza), 0.0f, 1e-3f);
    EXPECT_NEAR(Yaw(*torso), 0.0f, 1e-3f);
    // A handler switched off sets nothing.
    metas->setEnabled(false);
    const int calls = metas->calls;
    Frames(2);
    EXPECT_EQ(metas->calls, calls);
}

TEST_F(AnimatorIK, TheArmBendsSoTheHandReachesItsGoal) {
    const glm::vec3 shoulder = hombro->position();
    struct Case {
        glm::vec3 goal;
        float weight;
        glm::vec3 want;
    } const cases[] = {
        {shoulder + glm::vec3(0.2f, -0.3f, 0.2f), 1.0f, shoulder + glm::vec3(0.2f, -0.3f, 0.2f)},
        {shoulder + glm::vec3(0.1f, 0.25f, 0.3f), 1.0f, shoulder + glm::vec3(0.1f, 0.25f, 0.3f)},
        // Out of reach: the arm stretches toward it.
        {shoulder + glm::vec3(0, 0, 2), 1.0f, shoulder + glm::vec3(0, 0, 0.6f)},
    };
    for (const Case& c : cases) {
        metas->hand = c.goal;
        metas->handWeight = c.weight;
        Frames(2);
        EXPECT_LT(glm::distance(mano->position(), c.want), 2e-3f)
            << c.goal.x << " " << c.goal.y << " " << c.goal.z;
        // The bones keep their lengths.
        EXPECT_NEAR(glm::distance(codo->position(), hombro->position()),
                    glm::length(glm::vec3(0.3f, 0, 0.02f)), 1e-4f);
    }
    // The rotation goal turns the hand; no weight gives the arm back to the animation.
    metas->handRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    metas->handRotationWeight = 1.0f;
    Frames(1);
    EXPECT_NEAR(std::abs(glm::dot(mano->rotation(), metas->handRotation)), 1.0f, 1e-4f);
    metas->handWeight = metas->handRotationWeight = 0.0f;
    Frames(1);
    EXPECT_LT(glm::distance(mano->localPosition(), glm::vec3(0.3f, 0, -0.02f)), 1e-5f);
    EXPECT_LT(glm::distance(mano->position(), shoulder + glm::vec3(0.6f, 0, 0)), 1e-4f);
}

}  // namespace
