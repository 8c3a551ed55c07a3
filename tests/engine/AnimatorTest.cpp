// The Animator playing controllers: curves on children, transitions on parameters, events by name,
// rebind, look-at goals, and the frame's time scale; the legacy Animation player; the shipped assets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using nlohmann::json;

namespace {

// Stands in for the game's event receivers.
class Receptor : public Behaviour {
    NOCHE_COMPONENT(Receptor)
public:
    std::vector<int> indices;
    int clears = 0;
    void reproducir_audio(int i) { indices.push_back(i); }
    void limpiar_fuentes() { ++clears; }
    void desactivar_animator() {
        // Looks the animator up when the event arrives, so it is switched off while that animator
        // is still handing out the frame's events.
        if (auto* a = GetComponent<Animator>()) a->setEnabled(false);
    }
};
// The strings are the names a clip's "function" refers to. "sin_receptor" must stay out of this
// list: the looping test needs an event with no receiver.
NOCHE_REGISTER(Receptor, engine::Operation("reproducir_audio", &Receptor::reproducir_audio),
               engine::Operation("limpiar_fuentes", &Receptor::limpiar_fuentes),
               engine::Operation("desactivar_animator", &Receptor::desactivar_animator))

std::unique_ptr<AnimatorController> Controller(const char* text) {
    std::string error;
    auto c = AnimatorController::FromJson(json::parse(text), &error);
    // A function that returns a value cannot use ASSERT, so a refused controller is reported here
    // and the null goes back to the caller.
    EXPECT_TRUE(c) << error;
    return c;
}

// A rig with a child "Camara" and a grandchild "Camara/Luz", stepped at 10 frames a second so key times
// fall on frames.
struct AnimatorTest : ::testing::Test {
    World world;
    AnimationSystem animation{world};
    GameObject* rig = world.CreateGameObject("Rig");
    GameObject* camara = world.CreateGameObject("Camara");
    GameObject* luz = world.CreateGameObject("Luz");
    Animator* animator = nullptr;
    Receptor* receptor = nullptr;
    // The animator is given only a raw pointer to this, so the controller has to stay alive for as
    // long as frames are stepped.
    std::unique_ptr<AnimatorController> controller;

    void SetUp() override {
        camara->transform().SetParent(&rig->transform(), false);
        luz->transform().SetParent(&camara->transform(), false);
        receptor = rig->AddComponent<Receptor>();
    }
    // Adds the animator after the test has arranged the rig, because the pose found then is the
    // one that Rebind and default writing return to.
    // RebindRestoresTheDefaultStateParametersAndPose relies on this when it first lifts the camera
    // to 1.6.
    void Use(const char* text) {
        controller = Controller(text);
        ASSERT_TRUE(controller);
        animator = rig->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller.get();
    }
    void Frames(int n) {
        // One step is a tenth of a second, so n frames play n/10 of a one-second clip at normal
        // speed.
        for (int i = 0; i < n; ++i) world.Step(0.1f);
    }
    float CamaraX() const { return camara->transform().localPosition().x; }
};

// Idle comes first and no defaultState is given, so playing starts there. The clip states no
// length: its last key, at 1 s, sets it, and x then covers 2 units in that second.
constexpr const char* kSlide = R"({"states": [{"name": "Idle"}, {"name": "Deslizar", "clip": {"curves": [
    {"path": "Camara", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]},
    {"path": "Camara/Luz", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}]}}]})";

}  // namespace

TEST_F(AnimatorTest, ClipMovesChildrenAlongItsCurvesAndSwitchesThemOnAndOff) {
    Use(kSlide);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->Play("Deslizar");
    // The light's key at 0.5 falls between the readings at 0.4 and 0.6, so no check depends on the
    // exact frame of the switch.
    const std::pair<float, bool> want[] = {
        {0.2f, true}, {0.4f, true}, {0.6f, false}, {0.8f, false}, {1.0f, false}};
    for (auto [x, on] : want) {
        Frames(2);
        EXPECT_NEAR(CamaraX(), 2 * x, 1e-4f);
        EXPECT_EQ(luz->activeSelf(), on) << "at " << x;
    }
    Frames(5);  // a clamped state holds its last pose
    EXPECT_NEAR(CamaraX(), 2.0f, 1e-4f);
    // The pose stops at the end but the time goes on counting: 1 s of playing plus five frames of
    // 0.1 s over a length of 1 s gives 1.5.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 1.5f, 1e-4f);
    // The default state writes the properties it does not animate back to their starting values.
    animator->Play("Idle");
    Frames(1);
    EXPECT_NEAR(CamaraX(), 0.0f, 1e-4f);
    EXPECT_TRUE(luz->activeSelf());
}

TEST_F(AnimatorTest, MaterialColourFollowsItsCurveOnTheRenderersOwnCopy) {
    Material shared;
    shared.setColor({1, 1, 1, 1});
    auto* renderer = camara->AddComponent<MeshRenderer>();
    renderer->setSharedMaterial(&shared);
    Use(R"({"states": [{"name": "Rojo", "clip": {"curves": [{"path": "Camara", "property": "material.color",
        "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 0, 0, 1]}]},
        {"path": "Camara", "property": "material._Brillo", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 4}]}]}}]})");
    // Half of the one-second clip: green and blue have gone from 1 to 0.5 and _Brillo from 0 to 2.
    Frames(5);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(renderer->material()->color(), glm::vec4(1, 0.5f, 0.5f, 1), 1e-4f)));
    EXPECT_NEAR(renderer->material()->GetFloat("_Brillo"), 2.0f, 1e-4f);
    // The curves write to the material the renderer holds for itself; if they wrote to the shared
    // one, other renderers using it would change colour too.
    EXPECT_EQ(shared.color(), glm::vec4(1, 1, 1, 1));
}

TEST_F(AnimatorTest, EstadoDrivesThePursuerFromMovingToStandingToAttacking) {
    Use(R"({"parameters": [{"name": "Estado", "type": "int"}], "defaultState": "Moverse",
        "states": [{"name": "Moverse"}, {"name": "Parado"}, {"name": "Atacar"}],
        "transitions": [
          {"from": "any", "to": "Moverse", "conditions": [{"parameter": "Estado", "mode": "Equals", "threshold": 0}]},
          {"from": "any", "to": "Parado", "conditions": [{"parameter": "Estado", "mode": "Equals", "threshold": 1}]},
          {"from": "Parado", "to": "Atacar", "conditions": [{"parameter": "Estado", "mode": "Greater", "threshold": 1}]}]})");
    // The transitions have no duration, so each value shows its state after a single frame. The
    // second 2 checks that Atacar stays: no transition leaves it until Estado is 0 or 1 again.
    const std::pair<int, const char*> steps[] = {
        {0, "Moverse"}, {1, "Parado"}, {2, "Atacar"}, {2, "Atacar"}, {0, "Moverse"}};
    for (auto [estado, state] : steps) {
        animator->SetInteger("Estado", estado);
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), state) << "Estado " << estado;
    }
    // Attacking is only reached through standing.
    animator->SetInteger("Estado", 2);
    // From Moverse, the two "any" transitions ask for 0 or 1 and the one to Atacar starts in
    // Parado, so with Estado at 2 none applies, however many frames pass.
    Frames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Moverse");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Use(R"({"parameters": [{"name": "Fall", "type": "trigger"}], "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Fall"}]},
                        {"from": "B", "to": "A", "conditions": [{"parameter": "Fall"}]}]})");
    animator->SetTrigger("Fall");
    Frames(3);
    EXPECT_TRUE(animator->IsInState("B"));
    // B has a transition back to A on the same trigger. Left set, it would swing the state to and
    // fro and could still leave it at B after three frames, so the trigger is checked as well as
    // the state.
    EXPECT_FALSE(animator->IsTriggerSet("Fall"));
    animator->SetTrigger("Fall");
    // Reset before a frame is stepped, so no transition gets to see it.
    animator->ResetTrigger("Fall");
    Frames(2);
    EXPECT_TRUE(animator->IsInState("B"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayThatFar) {
    Use(R"({"states": [{"name": "Golpe", "clip": {"length": 1, "curves": [{"path": "Camara", "property": "localPosition",
              "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]}}, {"name": "Reposo"}],
        "transitions": [{"from": "Golpe", "to": "Reposo", "exitTime": 0.75}]})");
    // With no conditions, only the exit time holds the state: seven frames reach 0.7, short of
    // 0.75, and two more reach 0.9.
    Frames(7);
    EXPECT_TRUE(animator->IsInState("Golpe"));
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Reposo"));
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoPosesLinearly) {
    Use(R"({"parameters": [{"name": "Ir", "type": "bool"}], "states": [
          {"name": "Aqui", "clip": {"curves": [{"path": "Camara", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
          {"name": "Alli", "clip": {"curves": [{"path": "Camara", "property": "localPosition", "keys": [{"time": 0, "value": [4, 0, 0]}]}]}}],
        "transitions": [{"from": "Aqui", "to": "Alli", "duration": 0.4, "conditions": [{"parameter": "Ir", "mode": "If"}]}]})");
    // Lets Aqui play first, so the fade starts from a settled pose at x 0.
    Frames(1);
    animator->SetBool("Ir", true);
    // The frame that sees the condition already counts toward the fade: 0.1 s of 0.4 s is a weight
    // of 0.25, and 0.25 of x 4 is 1.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(CamaraX(), 1.0f, 1e-4f);  // a quarter of the way
    Frames(1);
    EXPECT_NEAR(CamaraX(), 2.0f, 1e-4f);
    // Brings the fade to its full 0.4 s; only then does the animator count as in Alli alone.
    Frames(2);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("Alli"));
    EXPECT_NEAR(CamaraX(), 4.0f, 1e-4f);
}

// The clip has no name of its own, so the receiver check reports it under its state's name, Paso.
constexpr const char* kLoopWithEvent =
    R"({"states": [{"name": "Paso", "loop": true, "clip": {"length": 1, "events": [
    {"time": 0.25, "function": "reproducir_audio", "int": 3}, {"time": 0.75, "function": "sin_receptor"}]}}]})";

TEST_F(AnimatorTest, EventsFireOncePerCrossingEvenWhenLoopingFast) {
    // Has to exist before the first frame, or the message about the missing receiver would go by
    // uncaught.
    LogCapture log;
    Use(kLoopWithEvent);
    Frames(10);  // one loop
    EXPECT_EQ(receptor->indices, (std::vector<int>{3}));
    animator->speed = 2.0f;
    // At double speed a frame covers 0.2 s of the clip, so ten frames make two loops and pass 0.25
    // twice.
    Frames(10);  // two more
    EXPECT_EQ(receptor->indices, (std::vector<int>{3, 3, 3}));
    // The operation nobody registers is told once, by name.
    int missing = 0;
    // Adds one for each line naming the event. Playback has passed 0.75 three times by now, yet
    // only one line may name it.
    for (const std::string& line : log.Lines()) missing += line.find("sin_receptor") != std::string::npos;
    EXPECT_EQ(missing, 1);
    // A scene holding this animator is refused, with the state, clip and event named.
    EXPECT_NE(animator->CheckEventReceivers().find("state \"Paso\" clip \"Paso\": event \"sin_receptor\" at 0.75 s"),
              std::string::npos)
        << animator->CheckEventReceivers();
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherMovesNorFiresAndTimeScaleZeroHoldsIt) {
    Use(R"({"states": [{"name": "Mover", "loop": true, "clip": {"length": 1,
        "curves": [{"path": "Camara", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
        "events": [{"time": 0.5, "function": "reproducir_audio", "int": 1}]}}]})");
    // Stops at 0.3, before the event at 0.5, so a call recorded during the pauses could only come
    // from time moving when it should not.
    Frames(3);
    const float x = CamaraX();
    animator->setEnabled(false);
    Frames(5);
    EXPECT_EQ(CamaraX(), x);
    EXPECT_TRUE(receptor->indices.empty());
    animator->setEnabled(true);
    // The animator is enabled again here, so only the time scale holds it now: the world is still
    // stepped, but by no time.
    world.time().setTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(CamaraX(), x);
    EXPECT_TRUE(receptor->indices.empty());
    world.time().setTimeScale(1.0f);
    Frames(2);
    // Playing resumes at 0.3 instead of restarting: two frames bring it to 0.5, and the frame that
    // ends on the event's time fires it.
    EXPECT_NEAR(CamaraX(), x + 0.2f, 1e-4f);
    EXPECT_EQ(receptor->indices, (std::vector<int>{1}));
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheAnimatorOffStopsTheRest) {
    // Both events have the same time, so one frame passes them together. They are handed out in
    // the order listed, and the first has to keep the second from being delivered.
    Use(R"({"states": [{"name": "Fin", "clip": {"length": 1, "events": [
        {"time": 0.1, "function": "desactivar_animator"}, {"time": 0.1, "function": "limpiar_fuentes"}]}}]})");
    Frames(2);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(receptor->clears, 0);
}

TEST_F(AnimatorTest, RebindRestoresTheDefaultStateParametersAndPose) {
    // Must come before Use: this is the pose Rebind is expected to bring back, not the origin.
    camara->transform().setLocalPosition({0, 1.6f, 0});
    Use(R"({"parameters": [{"name": "Estado", "type": "int", "default": 0}], "states": [{"name": "Idle", "writeDefaults": false},
          {"name": "Morir", "clip": {"curves": [{"path": "Camara", "property": "localPosition",
            "keys": [{"time": 0, "value": [0, 1.6, 0]}, {"time": 1, "value": [0.4, 0.2, 0]}]},
           {"path": "Camara", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 80]}]}]}}]})");
    animator->Play("Morir");
    animator->SetInteger("Estado", 2);
    Frames(10);
    // Makes sure the clip really moved the camera; otherwise finding it at 1.6 later would prove
    // nothing.
    ASSERT_NEAR(camara->transform().localPosition().y, 0.2f, 1e-4f);
    animator->Rebind();
    // Checked with no frame stepped in between: Rebind changes state, parameters and pose at once.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInteger("Estado"), 0);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(camara->transform().localPosition(), glm::vec3(0, 1.6f, 0), 1e-5f)));
    EXPECT_NEAR(camara->transform().localEulerAngles().z, 0.0f, 1e-3f);
    // Idle writes nothing: the pose stays where Rebind put it.
    Frames(3);
    // With writeDefaults off, Idle leaves the position alone. Were it still held at the death
    // pose, y would read 0.2.
    EXPECT_NEAR(camara->transform().localPosition().y, 1.6f, 1e-5f);
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadTowardTheTargetWithinTheClamp) {
    Use(R"({"lookAtBone": "Camara", "states": [{"name": "Idle"}]})");
    animator->SetLookAtPosition({10, 0, 0});  // 90 degrees to the right of the head's forward (+Z)
    // The expected turns fit a limit of (1 - clamp) times 180 degrees: 0 and 0.5 allow at least
    // the 90 needed, 0.75 allows 45 and 1 allows none.
    const std::pair<float, float> cases[] = {{0.0f, 90.0f}, {0.5f, 90.0f}, {0.75f, 45.0f}, {1.0f, 0.0f}};
    for (auto [clampWeight, degrees] : cases) {
        animator->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, clampWeight);
        Frames(2);  // the turn starts from the rest pose each frame, it does not pile up
        // Yaw measured from +Z toward +X, so a head facing the target's direction (1, 0, 0) reads
        // 90.
        const glm::vec3 f = camara->transform().forward();
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), degrees, 0.05f) << "clamp " << clampWeight;
    }
    // The target position stays set; a weight of zero alone returns the head to its rest pose.
    animator->SetLookAtWeight(0.0f);
    Frames(1);
    EXPECT_NEAR(camara->transform().forward().z, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, WorldGetsItsOwnSystemWhenNoneWasMade) {
    // The fixture's world already has an AnimationSystem, so this needs a world of its own.
    World bare;
    GameObject* g = bare.CreateGameObject("g");
    GameObject* child = bare.CreateGameObject("Camara");
    child->transform().SetParent(&g->transform(), false);
    auto c = Controller(kSlide);
    auto* a = g->AddComponent<Animator>();
    a->runtimeAnimatorController = c.get();
    // The system is there as soon as the animator has been added, before any frame.
    ASSERT_NE(bare.GetSubsystem<AnimationSystem>(), nullptr);
    a->Play("Deslizar");
    for (int i = 0; i < 5; ++i) bare.Step(0.1f);
    EXPECT_NEAR(child->transform().localPosition().x, 1.0f, 1e-4f);
    bare.Destroy(g);
    // The step lets the destruction take effect; the system goes with the last animator that
    // needed it.
    bare.Step(0.1f);
    EXPECT_EQ(bare.GetSubsystem<AnimationSystem>(), nullptr);
}

TEST_F(AnimatorTest, LegacyAnimationPlaysStopsAndCrossFades) {
    std::string error;
    auto ir = AnimationClip::FromJson(
        json::parse(R"({"wrap": "loop", "curves": [{"path": "Camara", "property": "localPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
        "events": [{"time": 0.5, "function": "reproducir_audio", "int": 7}]})"),
        &error);
    // Both keys hold x at -1, so during the fade x shows only the blend weight. With no wrap
    // given, this clip ends after its one second, while Ir loops.
    auto volver =
        AnimationClip::FromJson(json::parse(R"({"curves": [{"path": "Camara", "property": "localPosition",
        "keys": [{"time": 0, "value": [-1, 0, 0]}, {"time": 1, "value": [-1, 0, 0]}]}]})"),
                                &error);
    // Play, CrossFade and IsPlaying find clips by name, and these descriptions carry none.
    ir->name = "Ir";
    volver->name = "Volver";
    auto* player = rig->AddComponent<Animation>();
    player->clip = ir.get();
    // The default clip is listed as well, next to the one that CrossFade looks for.
    player->clips = {ir.get(), volver.get()};
    Frames(4);  // plays its default clip from the first frame
    EXPECT_TRUE(player->IsPlaying("Ir"));
    EXPECT_NEAR(CamaraX(), 0.4f, 1e-4f);
    EXPECT_EQ(receptor->indices, std::vector<int>{});
    // Reaches 0.7 s, past the event at 0.5 that the first four frames stopped short of.
    Frames(3);
    EXPECT_EQ(receptor->indices, (std::vector<int>{7}));
    player->Stop();
    Frames(3);
    EXPECT_FALSE(player->isPlaying());
    // Stop leaves the pose where it was; it does not rewind to the clip's start.
    EXPECT_NEAR(CamaraX(), 0.7f, 1e-4f);
    EXPECT_FALSE(player->Play("Nada"));
    // Nothing is playing, so the fade starts from the pose left at 0.7: after 0.2 s of 0.4 s, x is
    // halfway to -1, at -0.15.
    ASSERT_TRUE(player->CrossFade("Volver", 0.4f));
    Frames(2);
    EXPECT_NEAR(CamaraX(), 0.7f + (-1.0f - 0.7f) * 0.5f, 1e-4f);  // half way through the fade
    // Twelve frames in all since the fade began, so both the fade and the one-second clip are
    // over.
    Frames(10);
    EXPECT_NEAR(CamaraX(), -1.0f, 1e-4f);
    EXPECT_FALSE(player->isPlaying());  // a clamped clip ends by itself
}

namespace {
// Camara's x: 0 standing, 2 walking, 4 running, each held the whole clip; "Correr" also sweeps y from
// 0 to 1 over its three seconds and "Caminar" over its one, so the phase shows in y.
constexpr const char* kMarcha = R"({"parameters": [{"name": "Velocidad", "type": "float"}],
  "states": [{"name": "Moverse", "loop": true, "blend": {"parameter": "Velocidad", "motions": [
    {"threshold": 0, "clip": {"length": 1, "curves": [{"path": "Camara", "property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}],
      "events": [{"time": 0.5, "function": "reproducir_audio", "int": 1}]}},
    {"threshold": 2, "clip": {"length": 1, "curves": [{"path": "Camara", "property": "localPosition",
      "keys": [{"time": 0, "value": [2, 0, 0]}, {"time": 1, "value": [2, 1, 0]}]}]}},
    {"threshold": 4, "clip": {"length": 3, "curves": [{"path": "Camara", "property": "localPosition",
      "keys": [{"time": 0, "value": [4, 0, 0]}, {"time": 3, "value": [4, 1, 0]}]}]}}]}}]})";
}  // namespace

TEST_F(AnimatorTest, BlendMixesTheTwoMotionsAroundTheParameterAndHoldsTheEnds) {
    Use(kMarcha);
    // Each motion's x equals its threshold, so between 0 and 4 the mix gives back the parameter:
    // at 3, half of 2 plus half of 4. Outside that range the nearest motion plays alone, so -1
    // gives 0 and 9 gives 4.
    const std::pair<float, float> casos[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 4}};
    for (auto [velocidad, x] : casos) {
        animator->SetFloat("Velocidad", velocidad);
        Frames(1);
        EXPECT_NEAR(CamaraX(), x, 1e-4f) << "at " << velocidad;
    }
}

TEST_F(AnimatorTest, BlendedMotionsKeepInStepAndTheStateLastsAsLongAsTheirMix) {
    Use(kMarcha);
    // Between the walk (1 s) and the run (3 s): a cycle of 2 s, both at the same share of their length.
    animator->SetFloat("Velocidad", 3);
    // Every motion sweeps y from 0 to 1 over its own length, so y shows the shared phase whatever
    // the weights: 0.5 s of a 2 s cycle is 0.25.
    Frames(5);
    EXPECT_NEAR(camara->transform().localPosition().y, 0.25f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.25f, 1e-4f);
    // The first motion's event, once a cycle of the mixed length (at 1 s; the walk alone would be at
    // 0.5 s and 1.5 s too).
    Frames(19);
    // The event belongs to the standing clip, which has no weight at 3, and it fires all the same.
    // After 2.4 s only the crossing at 1 s has happened; the next is at 3 s.
    EXPECT_EQ(receptor->indices, (std::vector<int>{1}));
    // 2.4 s over a cycle of 2 s is 1.2, so the second cycle stands at 0.2.
    EXPECT_NEAR(camara->transform().localPosition().y, 0.2f, 1e-4f);
    // All the run: three seconds a cycle.
    animator->SetFloat("Velocidad", 4);
    // Changing the mix keeps the phase, not the seconds: from 0.2, another 1.5 s of a 3 s cycle
    // adds 0.5 and gives 0.7.
    Frames(15);
    EXPECT_NEAR(camara->transform().localPosition().y, 0.7f, 1e-4f);
}

TEST(AnimatorBlend, BrokenBlendsAreRefused) {
    // One broken rule each: a parameter that is not a float, two motions with the same threshold,
    // a single motion, and a state with both a clip and a blend.
    const char* casos[] = {
        R"({"parameters": [{"name": "E", "type": "int"}], "states": [{"name": "M", "blend": {"parameter": "E",
            "motions": [{"clip": {"length": 1}, "threshold": 0}, {"clip": {"length": 1}, "threshold": 1}]}}]})",
        R"({"parameters": [{"name": "V", "type": "float"}], "states": [{"name": "M", "blend": {"parameter": "V",
            "motions": [{"clip": {"length": 1}, "threshold": 1}, {"clip": {"length": 1}, "threshold": 1}]}}]})",
        R"({"parameters": [{"name": "V", "type": "float"}], "states": [{"name": "M", "blend": {"parameter": "V",
            "motions": [{"clip": {"length": 1}, "threshold": 0}]}}]})",
        R"({"parameters": [{"name": "V", "type": "float"}], "states": [{"name": "M", "clip": {"length": 1},
            "blend": {"parameter": "V", "motions": [{"clip": {"length": 1}, "threshold": 0},
            {"clip": {"length": 1}, "threshold": 1}]}}]})",
    };
    for (const char* text : casos) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(json::parse(text), &error)) << text;
        // A refusal alone is not enough, since other mistakes in the text could cause one; the
        // message has to mention the blend.
        EXPECT_NE(error.find("blend"), std::string::npos) << error;
    }
}
