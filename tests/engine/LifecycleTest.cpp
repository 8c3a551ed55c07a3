// Lifecycle, frame order and deferred destruction of the component engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Registry.h"

using namespace engine;

namespace {

// Shared by every Tracer and Vecino, so the order of calls across objects can be read from one
// list. SetUp clears it, as the previous test may leave entries behind.
std::vector<std::string> g_trace;

// Notes each callback as "id.Name". Tests with more than one Tracer give each its own id to tell
// them apart.
class Tracer : public Behaviour {
    NOCHE_COMPONENT(Tracer)
public:
    std::string id = "t";
    void Awake() override { g_trace.push_back(id + ".Awake"); }
    void OnEnable() override { g_trace.push_back(id + ".OnEnable"); }
    void Start() override { g_trace.push_back(id + ".Start"); }
    void Update() override { g_trace.push_back(id + ".Update"); }
    void FixedUpdate() override { g_trace.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { g_trace.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(id + ".OnDestroy"); }
};
// Makes `id` known to the registry as a field; the Instantiate test expects a copy to carry the
// value over.
NOCHE_REGISTER(Tracer, engine::Field("id", &Tracer::id))

class OnlyUpdate : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Overrides nothing, which gives the dispatch test an empty mask, and the search tests a type that
// no other object in the world has.
class Quiet : public Behaviour {};

struct LifecycleTest : ::testing::Test {
    void SetUp() override { g_trace.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, ActiveObjectGetsAwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* g = world.CreateGameObject("a");
    g->AddComponent<Tracer>();
    // Both ran inside AddComponent, before any step.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    g_trace.clear();
    // A step of 0.02 s is exactly one physics step, hence a single FixedUpdate in each list.
    world.Step(0.02f);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Start", "t.FixedUpdate", "t.Update", "t.LateUpdate"}));
    g_trace.clear();
    world.Step(0.02f);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.FixedUpdate", "t.Update", "t.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* g = world.CreateGameObject("a");
    // Switched off before the component is added; otherwise Awake would run in AddComponent.
    g->SetActive(false);
    g->AddComponent<Tracer>();
    // Passing frames do not wake it, only activation does.
    world.Step(1 / 60.f);
    EXPECT_TRUE(g_trace.empty());
    g->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    g_trace.clear();
    g->SetActive(false);
    g->SetActive(true);
    // Awake once; OnEnable on every re-enable; Start still pending until a frame runs.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.OnDisable", "t.OnEnable"}));
    g_trace.clear();
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    // Two frames and two activations, but one Start, and it comes before any update.
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.Start"), 1);
    EXPECT_EQ(g_trace.front(), "t.Start");
}

TEST_F(LifecycleTest, ParentSwitchOffReachesChildrenAndDisabledBehaviourGetsNoUpdates) {
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c");
    child->transform().SetParent(&parent->transform());
    auto* u = child->AddComponent<OnlyUpdate>();
    world.Step(1 / 60.f);
    EXPECT_EQ(u->updates, 1);
    parent->SetActive(false);
    // The child is off only through its parent: its own switch stays on, so it comes back with the
    // parent without being touched.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world.Step(1 / 60.f);
    EXPECT_EQ(u->updates, 1);
    parent->SetActive(true);
    u->setEnabled(false);
    world.Step(1 / 60.f);
    // The object is active again, yet the behaviour's own switch holds the count at 1. Both have
    // to be on for an Update.
    EXPECT_EQ(u->updates, 1);
    u->setEnabled(true);
    world.Step(1 / 60.f);
    EXPECT_EQ(u->updates, 2);
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    GameObject* g = world.CreateGameObject("a");
    auto* t = g->AddComponent<Tracer>();
    GameObject* child = world.CreateGameObject("child");
    child->transform().SetParent(&g->transform());
    child->AddComponent<Tracer>()->id = "c";
    // Gets the Start calls out of the way, so that after the clear the list holds only the frame
    // of the destruction.
    world.Step(1 / 60.f);
    g_trace.clear();
    // Only marks the object. It and its child live through the next step's callbacks and go at
    // that step's end, so pointers held during a frame stay good until then.
    world.Destroy(g);
    EXPECT_EQ(world.Find("a"), g);  // still there this frame
    EXPECT_TRUE(t->enabled());
    world.Step(1 / 60.f);
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_EQ(world.Find("child"), nullptr);
    // This frame's callbacks ran, then everything was switched off before it was destroyed.
    auto pos = [&](const std::string& s) {
        return std::find(g_trace.begin(), g_trace.end(), s) - g_trace.begin();
    };
    EXPECT_LT(pos("t.LateUpdate"), pos("t.OnDisable"));
    // This and the next line cross parent and child: each is switched off before the other is
    // destroyed, so the two stages do not mix within the hierarchy.
    EXPECT_LT(pos("c.OnDisable"), pos("t.OnDestroy"));
    EXPECT_LT(pos("t.OnDisable"), pos("c.OnDestroy"));
}

TEST_F(LifecycleTest, FixedStepsAccumulateAtTwentyMilliseconds) {
    GameObject* g = world.CreateGameObject("a");
    g->AddComponent<Tracer>();
    g_trace.clear();
    // 60 frames at 60 fps make one second: exactly 50 physics steps.
    world.StepSeconds(1.0f, 60.0f);
    // One second in steps of 0.02 s is 50. The frames last about 0.0167 s, so some have no physics
    // step, and the remainder must carry over without rounding one away.
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.FixedUpdate"), 50);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.Update"), 60);
    EXPECT_EQ(world.time().fixedStepCount(), 50);
    // At scale 0 no game time builds up for physics, but frames go on: Update still runs 60 times,
    // which lets a paused game keep its menus going.
    world.time().setTimeScale(0.0f);
    g_trace.clear();
    world.StepSeconds(1.0f, 60.0f);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.FixedUpdate"), 0);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.Update"), 60);
}

TEST_F(LifecycleTest, OnlyOverriddenCallbacksAreDispatched) {
    EXPECT_EQ(CallbacksOf<Quiet>(), 0u);
    EXPECT_EQ(CallbacksOf<OnlyUpdate>(), static_cast<std::uint32_t>(kCbUpdate));
    // Tracer overrides eight callbacks but its mask has three bits: the mask covers the ones
    // called every frame or physics step, not Awake, Start or the on, off and destroy calls.
    EXPECT_EQ(CallbacksOf<Tracer>(), static_cast<std::uint32_t>(kCbUpdate | kCbFixedUpdate | kCbLateUpdate));
}

TEST_F(LifecycleTest, InstantiateCopiesHierarchyAndRedirectsInnerReferences) {
    GameObject* tmpl = world.CreateGameObject("Trampa");
    // Keeps the template asleep, and the copy takes over this state, so the trace is still empty
    // after Instantiate.
    tmpl->SetActive(false);
    tmpl->AddComponent<Tracer>()->id = "copied";
    GameObject* part = world.CreateGameObject("Pieza");
    part->transform().SetParent(&tmpl->transform());
    part->transform().setLocalPosition({0, 1, 0});
    GameObject* copy = world.Instantiate(*tmpl, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, tmpl);
    EXPECT_FALSE(copy->activeSelf());
    ASSERT_EQ(copy->transform().childCount(), 1u);
    // The copy's root is put at (5, 0, 0) without rotation, and the part keeps its local offset of
    // (0, 1, 0), giving (5, 1, 0) in the world.
    EXPECT_EQ(copy->transform().GetChild(0)->position(), glm::vec3(5, 1, 0));
    ASSERT_NE(copy->GetComponent<Tracer>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Tracer>()->id, "copied");
    EXPECT_TRUE(g_trace.empty());  // an inactive copy does not wake
    copy->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"copied.Awake", "copied.OnEnable"}));
}

TEST_F(LifecycleTest, EulerAnglesFollowYawPitchRollOrder) {
    GameObject* g = world.CreateGameObject("a");
    g->transform().setEulerAngles({0, 90, 0});
    // Forward is +Z with no rotation, and a yaw of 90 degrees turns it to +X.
    EXPECT_NEAR(g->transform().forward().x, 1.0f, 1e-5f);
    g->transform().setEulerAngles({30, 45, 10});
    // With three different non-zero angles, composing in one order and reading back in another
    // would give other numbers.
    glm::vec3 e = g->transform().eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    g->transform().setEulerAngles({-10, 0, 0});
    // Angles read back from 0 to 360, so -10 comes out as 350. Code that compares pitch with
    // negative limits has to convert first.
    EXPECT_NEAR(g->transform().eulerAngles().x, 350, 1e-3);
    g->transform().setPosition({0, 0, 0});
    g->transform().LookAt({0, 0, -5});
    EXPECT_NEAR(g->transform().forward().z, -1.0f, 1e-5f);
}

// Searches by type are remembered between changes; every kind of change shows in the next search, even
// one made by a callback that searched while the change was under way.
TEST_F(LifecycleTest, SearchesByTypeFollowEveryChange) {
    // Counts the Quiets found; `inactive` also takes in those on objects that are switched off.
    auto quiets = [&](bool inactive = false) { return world.FindObjectsOfType<Quiet>(inactive).size(); };
    GameObject* a = world.CreateGameObject("A");
    EXPECT_EQ(quiets(), 0u);
    Quiet* qa = a->AddComponent<Quiet>();
    // The search just before found none, and that answer must not be reused now.
    EXPECT_EQ(quiets(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Quiet>(), qa);

    GameObject* b = world.CreateGameObject("B");
    b->transform().SetParent(&a->transform());
    b->AddComponent<Quiet>();
    EXPECT_EQ(quiets(), 2u);
    a->SetActive(false);  // the child goes with it
    EXPECT_EQ(quiets(), 0u);
    EXPECT_EQ(quiets(true), 2u);
    a->SetActive(true);
    // Moved to the root while active, so the count must stay at 2, with B neither lost nor listed
    // twice.
    b->transform().SetParent(nullptr);
    EXPECT_EQ(quiets(), 2u);

    // A disabled behaviour is still found by the list, not by the single search.
    qa->setEnabled(false);
    EXPECT_EQ(quiets(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Quiet>(), b->GetComponent<Quiet>());
    qa->setEnabled(true);

    // Destroys the component alone; its object A stays. This waits for the end of a frame too,
    // hence the step.
    world.Destroy(qa);
    world.Step(0.02f);
    EXPECT_EQ(quiets(), 1u);
    // A behaviour that searches as it goes must not leave the destroyed object in the answer.
    struct Buscador : Behaviour {
        // Points to a variable of the test, because the component is gone by the time the result
        // is read.
        std::size_t* visto = nullptr;
        void OnDisable() override { *visto = world().FindObjectsOfType<Quiet>(true).size(); }
    };
    // A value no search here can give: had OnDisable not run, the check for at most 1 would fail.
    std::size_t visto = 99;
    b->AddComponent<Buscador>()->visto = &visto;
    world.Destroy(b);
    world.Step(0.02f);
    // B's own Quiet may still be counted, as the search runs while B is being taken down.
    EXPECT_LE(visto, 1u);
    // The search made from OnDisable must not be remembered past the destruction, or this one
    // would return a freed object.
    EXPECT_EQ(quiets(true), 0u);
    EXPECT_EQ(world.FindObjectOfType<Quiet>(true), nullptr);
}

namespace {

// Reads a collaborator on another root when it is switched off and when it is destroyed.
class Vecino : public Behaviour {
public:
    // Read through the pointer in both callbacks, so the neighbour's memory has to last until this
    // object's OnDestroy is done.
    Tracer* otro = nullptr;
    void OnDisable() override {
        if (otro) g_trace.push_back(otro->id + " seen at OnDisable");
    }
    void OnDestroy() override {
        if (otro) g_trace.push_back(otro->id + " seen at OnDestroy");
    }
};

// Every scene is an empty file: loading one only unloads what was there.
class Vacias : public SceneSource {
public:
    int SceneCount() const override { return 1; }
    std::string SceneNameAt(int i) const override { return i == 0 ? "Vacia" : ""; }
    int BuildIndexOf(std::string_view name) const override { return name == "Vacia" ? 0 : -1; }
    // Holds nothing but the name, and Instantiate below adds no roots while reporting success, so
    // the load goes through and leaves an empty world.
    std::shared_ptr<const PreparedScene> Prepare(const std::string& name, std::string&) const override {
        auto p = std::make_shared<PreparedScene>();
        p->name = name;
        return p;
    }
    bool Instantiate(const PreparedScene&, Scene&, std::vector<GameObject*>&, std::string&) override {
        return true;
    }
};

}  // namespace

// Unloading a scene switches every root off, then destroys them all, then frees them: a behaviour still
// reaches an object of another root in its OnDisable and OnDestroy, whichever root comes first.
TEST_F(LifecycleTest, UnloadingASceneLetsEveryRootSeeTheOthersUntilAllAreDestroyed) {
    Vacias fuente;
    world.scenes().SetSource(&fuente);
    world.scenes().CreateScene("Casa");
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    // On each object the Tracer is added before the Vecino, and the expected trace follows that
    // order: "a.OnDisable", then "b seen at OnDisable".
    auto* ta = a->AddComponent<Tracer>();
    ta->id = "a";
    auto* tb = b->AddComponent<Tracer>();
    tb->id = "b";
    a->AddComponent<Vecino>()->otro = tb;
    b->AddComponent<Vecino>()->otro = ta;
    world.Step(1 / 60.f);
    g_trace.clear();

    std::string error;
    ASSERT_TRUE(world.scenes().LoadSceneNow("Vacia", LoadSceneMode::Single, &error)) << error;
    // All four OnDisable entries come before the first OnDestroy. The last entry is the telling
    // one: B reads A's id after A has been destroyed, which works only because freeing waits for
    // every root.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.OnDisable", "b seen at OnDisable", "b.OnDisable",
                                                 "a seen at OnDisable", "a.OnDestroy", "b seen at OnDestroy",
                                                 "b.OnDestroy", "a seen at OnDestroy"}));
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("B"), nullptr);
}
