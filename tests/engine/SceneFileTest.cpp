// Scenes, prefabs and project settings read from files: what a good file builds, and how a broken one is
// refused without touching the running scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/Registry.h"
#include "engine/io/SceneFile.h"
#include "engine/io/SceneJson.h"
#include "engine/ui/UiEvent.h"

using namespace engine;

namespace {

// Counts what happened to probes by label, over every world of a test.
struct ProbeLog {
    // Both maps are read with operator[], which inserts zero for a label never seen, so a test can
    // expect a count of 0 for a probe that never woke.
    std::map<std::string, int> awake, destroyed;
    // Counts across labels, so a refused scene that woke a probe under an unexpected label, or
    // before its label was set, would still show up.
    int totalAwake = 0;
};
// Global because the loader makes the probes and they have no way to reach the fixture.
// SceneFileBase::SetUp empties it, so counts start from zero in each test that uses that fixture.
ProbeLog g_probes;

class SfProbe : public Behaviour {
    NOCHE_COMPONENT(SfProbe)
public:
    std::string label;
    int updates = 0;
    // The count is filed under the label as it stands now, so the tests that look up a label also
    // prove that fields are filled in before Awake runs. A label set later would leave the count
    // under the empty string.
    void Awake() override {
        ++g_probes.awake[label];
        ++g_probes.totalAwake;
    }
    void Update() override { ++updates; }
    void OnDestroy() override { ++g_probes.destroyed[label]; }
};
NOCHE_REGISTER(SfProbe, engine::Field("label", &SfProbe::label))

// Reads another object's probe as it is switched off, as a label reading its menu does.
class SfWatcher : public Behaviour {
    NOCHE_COMPONENT(SfWatcher)
public:
    // Left out of the registration below, so a scene file cannot set it; the unload test assigns
    // it by hand.
    SfProbe* watched = nullptr;
    // Static because the watcher itself is gone by the time the test looks at the result. It
    // outlives tests too, so clear it before the step being measured.
    static inline std::vector<std::string> log;
    // Reads through a raw pointer, which is valid only while the watched probe has not been freed.
    // That makes this line the actual check on the order of an unload.
    void OnDisable() override { log.push_back(watched ? watched->label : "none"); }
};
NOCHE_REGISTER(SfWatcher)

class SfLink : public Behaviour {
    // Holds one reference to an object and one to a component. The prefab tests use it to see
    // whether ids written inside a prefab lead to the same copy or to another one.
    NOCHE_COMPONENT(SfLink)
public:
    GameObject* other = nullptr;
    SfProbe* probe = nullptr;
};
NOCHE_REGISTER(SfLink, engine::Field("other", &SfLink::other), engine::Field("probe", &SfLink::probe))

// A widget whose press calls an operation named in the scene, and which cannot work without its probe.
class SfPress : public Behaviour {
    NOCHE_COMPONENT(SfPress)
public:
    UiEvent<> onClick;
    SfProbe* probe = nullptr;
    std::vector<GameObject*> targets;
    LayerMask solid;
    void Poke() { ++pokes; }
    int pokes = 0;
};
// Of the four fields, probe and targets are Required. A file that sets probe to null is refused,
// and so is one that never mentions targets; the last cases of kBadCases cover both forms. pokes
// is not registered, so it is plain runtime state that starts at zero.
NOCHE_REGISTER(SfPress, engine::Field("onClick", &SfPress::onClick), engine::Field("probe", &SfPress::probe).Required(),
               engine::Field("targets", &SfPress::targets).Required(), engine::Field("solid", &SfPress::solid),
               engine::Operation("Poke", &SfPress::Poke))

struct SfClip : Object {
    // Lets a test tell which name the asset was made for, and not merely that some asset came
    // back.
    std::string name;
};
// Its kind, "sfnever", is given to a field below but is never passed to Assets::RegisterKind here.
// That gap is what the UnknownAssetKind case needs, so do not register it.
struct SfNeverKind : Object {};

}  // namespace

// Ties a pointer type to the kind name used for lookups. The same text appears in error messages,
// as in: no sfclip named "nada". It stands before the registration of SfAll, which has fields of
// both types.
NOCHE_ASSET_FIELD(SfClip, "sfclip")
NOCHE_ASSET_FIELD(SfNeverKind, "sfnever")

namespace {

// The names given to NOCHE_ENUM_NAMES follow this order, so a new value must be added at the same
// place in both lists. A scene may use the name or the number: 1 stands for Alerta.
enum class Modo { Quieto, Alerta, Caza };

// Members may be left out of the JSON and then keep these defaults. The WrongMemberType case
// relies on it: its steps list begins with {} and the error still points at steps[1].
struct Paso {
    std::string superficie;
    float volumen = 1.0f;
    std::vector<GameObject*> clips;
};

}  // namespace

// Both registrations come before SfAll, whose mode, step and steps fields are read and written
// through them.
NOCHE_ENUM_NAMES(Modo, "Quieto", "Alerta", "Caza")
NOCHE_STRUCT(Paso, engine::Member("superficie", &Paso::superficie), engine::Member("volumen", &Paso::volumen),
             engine::Member("clips", &Paso::clips))

namespace {

// Has one field for each form of value the loader reads. The starting values mostly differ from
// those the Casa scene is expected to give, so a field the loader skipped shows up as a failed
// comparison instead of passing by luck.
class SfAll : public Behaviour {
    NOCHE_COMPONENT(SfAll)
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string text;
    // Starts filled, so that ending up as nullopt can only come from the load emptying it. The
    // next field starts empty and tests the opposite direction.
    std::optional<std::string> maybe = "preset";
    std::optional<std::string> sometimes;
    glm::vec3 where{0.0f};
    // GLM's constructor takes w first, so this is the identity rotation.
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    Modo mode = Modo::Quieto;
    Modo modeByNumber = Modo::Quieto;
    GameObject* target = nullptr;
    // probe and exact have the same type but are written differently in JSON. probe takes an
    // object's id, while exact takes {"component": id} and can therefore name a second probe on
    // the same object.
    SfProbe* probe = nullptr;
    SfProbe* exact = nullptr;
    std::vector<GameObject*> list;
    std::vector<int> numbers;
    Paso step;
    std::vector<Paso> steps;
    // Filled from {"prefab": name} instead of an id. It then points at a template kept in the
    // scene under __templates, not at a visible instance.
    GameObject* trap = nullptr;
    SfClip* clip = nullptr;
    SfNeverKind* never = nullptr;
};
// The quoted names are the keys a scene file uses under "fields", and they also end the path in an
// error, as in objects[0].components[1].fields.count. Renaming one here means changing the
// fixtures and the expected messages too.
NOCHE_REGISTER(SfAll, engine::Field("flag", &SfAll::flag), engine::Field("count", &SfAll::count),
               engine::Field("speed", &SfAll::speed), engine::Field("text", &SfAll::text),
               engine::Field("maybe", &SfAll::maybe), engine::Field("sometimes", &SfAll::sometimes),
               engine::Field("where", &SfAll::where), engine::Field("facing", &SfAll::facing),
               engine::Field("mode", &SfAll::mode), engine::Field("modeByNumber", &SfAll::modeByNumber),
               engine::Field("target", &SfAll::target), engine::Field("probe", &SfAll::probe),
               engine::Field("exact", &SfAll::exact), engine::Field("list", &SfAll::list),
               engine::Field("numbers", &SfAll::numbers), engine::Field("step", &SfAll::step),
               engine::Field("steps", &SfAll::steps), engine::Field("trap", &SfAll::trap),
               engine::Field("clip", &SfAll::clip), engine::Field("never", &SfAll::never))

int g_clipsMade = 0;

// From the test data's folder, not __FILE__: a compiler cache may hand the compiler relative paths.
const std::filesystem::path kFixtureAssets =
    std::filesystem::path(NOCHE_TEST_DATA_DIR).parent_path() / "engine/fixtures/scenefile/assets";

// A fresh folder per test and process: test programs may run side by side.
std::filesystem::path TempAssets(const std::string& what) {
    // Null outside a running test, so call this from SetUp or a test body and not from a static
    // initializer.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The last folder must be called assets because expected messages begin with "assets/".
    // Cleanup removes the parent of the returned path, which is the folder that belongs to this
    // test alone.
    return std::filesystem::temp_directory_path() /
           ("noche_" + what + "_" + test->name() + "_" + std::to_string(::getpid())) / "assets";
}

// Replaces a file that already exists, which several tests use to swap in another version. Binary
// mode keeps each newline as one byte, so the lines and columns in error messages are the same on
// every platform. The stream is a temporary, so the file is closed and complete when the call
// returns.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Resets the probe counts and registers the clip kind, but sets up no source or world. Tests that
// write their own project files build on this directly.
struct SceneFileBase : ::testing::Test {
    void SetUp() override {
        g_probes = {};
        // Registered again for each test under the same kind name. Clips made earlier stay with
        // Assets for the whole process, so a test must not assume that a name has not been used
        // before.
        Assets::RegisterKind("sfclip", [](const std::string& name) -> std::unique_ptr<Object> {
            // A maker that returns null is how a kind says it has no such name. Assets then
            // reports: no sfclip named "nada".
            if (name == "nada") return nullptr;
            // Runs just when a clip is really made, not when a stored one is handed out again, so
            // the difference between two readings shows whether assets are shared. It is not reset
            // between tests.
            ++g_clipsMade;
            auto c = std::make_unique<SfClip>();
            c->name = name;
            return c;
        });
    }
};

// Adds a source over the fixture assets and a world that loads from it. The scenes and prefabs
// these tests expect live in that folder, so a changed name or value there has to be matched here.
struct SceneFileTest : SceneFileBase {
    void SetUp() override {
        SceneFileBase::SetUp();
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // project that did not load.
        ASSERT_TRUE(source.LoadProject(&error)) << error;
        world.scenes().SetSource(&source);
    }
    // Loads at once, without waiting for a frame end. A failed load is reported but does not stop
    // the test, so callers should assert on what they find before following a pointer.
    void Load(const std::string& name) {
        std::string error;
        EXPECT_TRUE(world.scenes().LoadSceneNow(name, LoadSceneMode::Single, &error)) << error;
    }
    // Accepts a null object and a path with slashes, and returns null when nothing matches.
    // Lookups can thus be chained, with a single assertion on the last result covering the steps
    // before it.
    GameObject* Child(GameObject* g, const std::string& path) {
        Transform* t = g ? g->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Declared before world on purpose. Members are destroyed in reverse order, so the world that
    // was given this source's address goes first.
    FileSceneSource source{kFixtureAssets};
    World world;
};

// Compares with a small tolerance because positions and directions that pass through rotations and
// scales pick up rounding errors.
void ExpectVec(const glm::vec3& v, const glm::vec3& want) {
    EXPECT_NEAR(v.x, want.x, 1e-4f);
    EXPECT_NEAR(v.y, want.y, 1e-4f);
    EXPECT_NEAR(v.z, want.z, 1e-4f);
}

}  // namespace

TEST_F(SceneFileTest, BuildsObjectsHierarchyTransformsAndEveryKindOfField) {
    Load("Casa");
    Scene* scene = world.scenes().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "Casa");
    // The build index is the scene's place in the project's scene list, counted from zero; Patio
    // is next, at 1.
    EXPECT_EQ(scene->buildIndex(), 0);
    std::vector<std::string> roots;
    for (GameObject* g : scene->GetRootGameObjects()) roots.push_back(g->name());
    // The order matters as well as the names. The last root, __templates, is a switched-off holder
    // for prefabs that are referred to by fields such as trap.
    EXPECT_EQ(roots, (std::vector<std::string>{"EstadoEscena", "Armario", "Silla 1", "Silla 2", "Mesa",
                                               "__templates"}));

    GameObject* estado = world.Find("EstadoEscena");
    ASSERT_NE(estado, nullptr);
    EXPECT_EQ(estado->tag(), "Jugador");
    EXPECT_EQ(estado->layer(), 7);

    // Nested children, with transforms composed through a rotated, scaled parent.
    GameObject* lampara = Child(estado, "Lampara");
    GameObject* bombilla = Child(estado, "Lampara/Bombilla");
    ASSERT_NE(bombilla, nullptr);
    ExpectVec(lampara->transform().position(), {0, 2, 0});
    ExpectVec(lampara->transform().localScale(), {2, 2, 2});
    // Bombilla ends up 2 units from Lampara at (0, 2, 0). With Lampara's scale of 2, that means
    // its local offset has length 1: scaling doubles it, rotation turns it to -z, and the parent's
    // position is added last.
    ExpectVec(bombilla->transform().position(), {0, 2, -2});

    // A child listed before the parent it names, under a switched-off parent.
    GameObject* armario = world.FindIncludingInactive("Armario");
    GameObject* sombra = Child(armario, "Sombra");
    ASSERT_NE(sombra, nullptr);
    EXPECT_EQ(armario->tag(), "Puerta");
    EXPECT_EQ(armario->layer(), world.project().NameToLayer("Estatico"));
    EXPECT_FALSE(armario->activeSelf());
    // Sombra's own switch is on, but its parent's is off. activeSelf reports the object's own
    // flag, while activeInHierarchy also takes the parents into account.
    EXPECT_TRUE(sombra->activeSelf());
    EXPECT_FALSE(sombra->activeInHierarchy());
    ExpectVec(sombra->transform().position(), {5, 0, 1});
    // The probe on the inactive object exists but has not had its Awake, which waits until the
    // object is active.
    EXPECT_EQ(g_probes.awake["armario"], 0);

    auto lamparaProbes = lampara->GetComponents<SfProbe>();
    // Two components of one type on one object. The order of this list matters below, where probe
    // must be the first of them and exact the second.
    ASSERT_EQ(lamparaProbes.size(), 2u);
    EXPECT_TRUE(lamparaProbes[0]->enabled());
    EXPECT_FALSE(lamparaProbes[1]->enabled());
    EXPECT_EQ(g_probes.awake["estado"], 1);

    auto* all = estado->GetComponent<SfAll>();
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->flag);
    EXPECT_EQ(all->count, -7);
    EXPECT_FLOAT_EQ(all->speed, 3.25f);
    EXPECT_EQ(all->text, "hola");
    EXPECT_EQ(all->maybe, std::nullopt);
    EXPECT_EQ(all->sometimes, "a veces");
    ExpectVec(all->where, {1, 2, 3});
    // Compares what the rotation does instead of its four numbers, because q and -q describe the
    // same rotation. Turning +z into +x fits a quarter turn about y.
    ExpectVec(all->facing * glm::vec3(0, 0, 1), {1, 0, 0});
    EXPECT_EQ(all->mode, Modo::Caza);
    EXPECT_EQ(all->modeByNumber, Modo::Alerta);
    EXPECT_EQ(all->target, lampara);
    EXPECT_EQ(all->probe, lamparaProbes[0]);  // an object id means its first component of the type
    EXPECT_EQ(all->exact, lamparaProbes[1]);
    // The list holds another object, the component's own object and an empty entry. The null keeps
    // its place, so the indexes match those in the file.
    EXPECT_EQ(all->list, (std::vector<GameObject*>{lampara, estado, nullptr}));
    EXPECT_EQ(all->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(all->step.superficie, "Madera");
    EXPECT_FLOAT_EQ(all->step.volumen, 1.0f);
    // Armario is inactive, and references to it still resolve.
    EXPECT_EQ(all->step.clips, (std::vector<GameObject*>{lampara, armario}));
    ASSERT_EQ(all->steps.size(), 2u);
    EXPECT_EQ(all->steps[0].superficie, "Piedra");
    EXPECT_FLOAT_EQ(all->steps[0].volumen, 0.5f);
    EXPECT_EQ(all->steps[1].superficie, "Agua");
    ASSERT_NE(all->clip, nullptr);
    EXPECT_EQ(all->clip->name, "pasos");
    // Same pointer, not just the same name: the field and a direct request share one stored asset.
    EXPECT_EQ(all->clip, Assets::Get("sfclip", "pasos"));
}

TEST_F(SceneFileTest, PrefabInstancesAreSeparateCopiesWithTheirOwnReferencesAndOverrides) {
    Load("Casa");
    GameObject* s1 = world.Find("Silla 1");
    GameObject* s2 = world.Find("Silla 2");
    ASSERT_NE(s1, nullptr);
    ASSERT_NE(s2, nullptr);
    ExpectVec(s1->transform().position(), {2, 0, 1});
    EXPECT_EQ(s1->layer(), world.project().NameToLayer("Estatico"));  // the prefab's own value stays
    // The override reaches this instance alone. The other chair keeps the prefab's own label,
    // which shows that the prefab data was not changed by building the first.
    EXPECT_EQ(s1->GetComponent<SfProbe>()->label, "silla-1");
    EXPECT_EQ(s2->GetComponent<SfProbe>()->label, "silla");
    // Both chairs come from one prefab and so from the same written ids. Each id has to resolve
    // within its own instance; a single lookup for the whole scene would make both links lead to
    // one Respaldo.
    for (GameObject* s : {s1, s2}) {
        GameObject* respaldo = Child(s, "Respaldo");
        ASSERT_NE(respaldo, nullptr);
        auto* link = s->GetComponent<SfLink>();
        EXPECT_EQ(link->other, respaldo);
        EXPECT_EQ(link->probe, respaldo->GetComponent<SfProbe>());
    }

    // A prefab inside a prefab, with the inner instance's override and a child added by the scene.
    GameObject* mesa = world.Find("Mesa");
    // Here the chair sits inside the table's prefab, so ids have to stay apart at two levels. The
    // last check of the test confirms that its link still leads to its own Respaldo.
    GameObject* inner = Child(mesa, "Silla de la mesa");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetComponent<SfProbe>()->label, "mesa-silla");
    ExpectVec(inner->transform().position(), {0, 0, 5});
    EXPECT_NE(Child(mesa, "Mantel"), nullptr);
    EXPECT_EQ(inner->GetComponent<SfLink>()->other, Child(inner, "Respaldo"));
}

TEST_F(SceneFileTest, TemplatePrefabWaitsSwitchedOffAndCopiesOfItComeAlive) {
    Load("Casa");
    GameObject* trap = world.Find("EstadoEscena")->GetComponent<SfAll>()->trap;
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->name(), "Trampa");
    ASSERT_NE(trap->transform().parent(), nullptr);
    EXPECT_EQ(trap->transform().parent()->gameObject().name(), "__templates");
    // The holder is the inactive one. Trampa needs no change to its own switch, which is why a
    // copy placed outside the holder is active straight away.
    EXPECT_FALSE(trap->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(trap->activeInHierarchy());
    EXPECT_EQ(g_probes.awake["trampa"], 0);

    // The copy is made without a parent, so nothing above it is switched off and its Awake runs
    // during this call. The count goes from 0 to 1 with no Step in between.
    GameObject* copy = world.Instantiate(*trap, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_EQ(g_probes.awake["trampa"], 1);
    // References inside the copied tree are redirected to the copy. The next line rules out the
    // other outcome, where the copy would still point into the template.
    EXPECT_EQ(copy->GetComponent<SfLink>()->other, Child(copy, "Dientes"));
    EXPECT_NE(copy->GetComponent<SfLink>()->other, Child(trap, "Dientes"));
}

TEST_F(SceneFileTest, LoadsByNameAndBuildPositionAtTheEndOfTheFrame) {
    Load("Casa");
    // Returns true once the request is accepted. The switch itself waits for the end of the next
    // Step, so code still running in this frame keeps its scene.
    ASSERT_TRUE(world.scenes().LoadScene(1));
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "Casa");
    world.Step(1 / 60.f);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "Patio");
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), 1);
    EXPECT_NE(world.Find("Arbol"), nullptr);
    EXPECT_EQ(world.Find("EstadoEscena"), nullptr);

    ASSERT_TRUE(world.scenes().LoadScene("Casa"));
    world.Step(1 / 60.f);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "Casa");
    EXPECT_EQ(world.Find("Arbol"), nullptr);

    // Starts after the successful loads, so it holds just what the two refused requests log. A
    // position or a name outside the project's list is refused at the call, without waiting for a
    // frame end.
    LogCapture log;
    EXPECT_FALSE(world.scenes().LoadScene(7));
    EXPECT_FALSE(world.scenes().LoadScene("Sotano"));
    EXPECT_TRUE(log.Contains("Sotano"));
}

TEST_F(SceneFileTest, AsyncLoadFinishesAtALaterFrameEndAndNotifies) {
    Load("Casa");
    // With this on, the test can count on one Step being enough to finish the load, and need not
    // wait for however long the work takes.
    world.scenes().SetDeterministicLoads(true);
    std::vector<std::string> loaded;
    // Added after Casa was loaded, so it hears of Patio alone. It captures the local list by
    // reference.
    world.scenes().AddSceneLoadedListener([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    auto op = world.scenes().LoadSceneAsync("Patio");
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(loaded.empty());
    // The old scene stays in place while the new one is being prepared.
    EXPECT_NE(world.Find("EstadoEscena"), nullptr);
    world.Step(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Patio"}));
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "Patio");
    EXPECT_EQ(g_probes.awake["arbol"], 1);
}

TEST_F(SceneFileTest, SingleLoadKeepsObjectsMarkedToSurviveAndDestroysTheRest) {
    Load("Casa");
    GameObject* estado = world.Find("EstadoEscena");
    world.scenes().DontDestroyOnLoad(*estado);
    Load("Patio");
    // Comparing pointers shows that the object was kept, not destroyed and made again. Its
    // children stay with it, as the next line checks.
    EXPECT_EQ(world.Find("EstadoEscena"), estado);
    EXPECT_NE(world.Find("EstadoEscena/Lampara"), nullptr);
    EXPECT_EQ(world.Find("Silla 1"), nullptr);
    EXPECT_EQ(g_probes.destroyed["silla-1"], 1);
    // Three because the chair prefab appears three times in Casa: as Silla 1, as Silla 2 and
    // inside Mesa. Each one brings its own Respaldo.
    EXPECT_EQ(g_probes.destroyed["respaldo"], 3);
    EXPECT_EQ(g_probes.destroyed["estado"], 0);
    EXPECT_EQ(g_probes.destroyed["lampara-1"], 0);
    // Still 1 from the first load: moving to another scene does not wake an object again.
    EXPECT_EQ(g_probes.awake["estado"], 1);
}

TEST_F(SceneFileTest, AnUnloadedScenesObjectsAreAllSwitchedOffBeforeAnyIsFreed) {
    Load("Casa");
    // Made in this order, the watched object is freed first when the scene goes.
    auto* probe = world.CreateGameObject("Vigilado")->AddComponent<SfProbe>();
    probe->label = "vigilado";
    world.CreateGameObject("Vigia")->AddComponent<SfWatcher>()->watched = probe;
    SfWatcher::log.clear();
    Load("Patio");
    // Exactly one entry, with the real label. Freeing the watched probe first would make OnDisable
    // read a dead object, and running OnDisable twice would add a second entry.
    EXPECT_EQ(SfWatcher::log, std::vector<std::string>{"vigilado"});
}

// ---- refused files ------------------------------------------------------------------------------------

namespace {

// name serves three purposes: the scene to load, the file name, and the entry in the project's
// scene list. It must be unique, since a name listed twice makes the whole project fail to load. A
// null json means the scene is listed but its file is not written.
struct BadCase {
    const char* name;
    const char* json;
    const char* error;  // the whole message, or its start where the JSON library words the reason
};

// One object with a probe, so a refused scene that got as far as making objects would show an Awake.
#define PROBE R"({"type": "SfProbe", "fields": {"label": "nueva"}})"

const BadCase kBadCases[] = {
    {"BadJson", "{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}",
     "assets/scenes/BadJson.json: line 3, column 18: syntax error"},
    {"Truncated", "{\n  \"objects\": [\n", "assets/scenes/Truncated.json: line 3, column 1: syntax error"},
    {"Missing", nullptr, "assets/scenes/Missing.json: no such file"},
    {"NotAnObject", "[]", "assets/scenes/NotAnObject.json: expected an object {\"objects\": [...]}"},
    {"UnknownTopKey", R"({"objects": [], "version": 2})",
     "assets/scenes/UnknownTopKey.json: unknown key \"version\""},
    {"UnknownKey", R"({"objects": [{"name": "a", "positon": [0, 0, 0]}]})",
     "assets/scenes/UnknownKey.json: objects[0]: unknown key \"positon\""},
    {"MissingName", R"({"objects": [{"id": 1}]})",
     "assets/scenes/MissingName.json: objects[0]: missing \"name\""},
    {"BadPosition", R"({"objects": [{"name": "a", "children": [{"name": "b", "position": [0, 1]}]}]})",
     "assets/scenes/BadPosition.json: objects[0].children[0].position: expected an array of 3 numbers"},
    // Finite but beyond what the world holds (Bullet's first ray cast would never come back).
    {"FarPosition", R"({"objects": [{"name": "a", "children": [{"name": "b", "position": [0, 3.4e38, 0]}]}]})",
     "assets/scenes/FarPosition.json: objects[0].children[0].position: number out of range"},
    {"HugeScale", R"({"objects": [{"name": "a", "scale": [1, 20000, 1]}]})",
     "assets/scenes/HugeScale.json: objects[0].scale: number out of range"},
    // Nine small prefabs, each holding eight of the one before: 8^8 objects if nothing stopped them.
    {"PrefabsMultiplyBeyondAnyScene", R"({"objects": [{"name": "a", "prefab": "Ocho8"}]})",
     "assets/scenes/PrefabsMultiplyBeyondAnyScene.json: objects[0].prefab: assets/prefabs/Ocho8.json: "
     "objects[0].children[0].prefab: assets/prefabs/Ocho7.json: objects[0].children[0].prefab: "
     "assets/prefabs/Ocho6.json: objects[0].children[2]: expands to more than 100000 objects"},
    {"FarPrefabPosition", R"({"objects": [{"name": "a", "prefab": "Lejos"}]})",
     "assets/scenes/FarPrefabPosition.json: objects[0].prefab: assets/prefabs/Lejos.json: objects[0].position: "
     "number out of range"},
    {"FarComponentVector",
     R"({"objects": [{"name": "a", "components": [)" PROBE R"(, {"type": "SfAll", "fields": {"where": [0, -2e5, 0]}}]}]})",
     "assets/scenes/FarComponentVector.json: objects[0].components[1].fields.where: number out of range"},
    {"FloatBeyondRange",
     R"({"objects": [{"name": "a", "components": [)" PROBE R"(, {"type": "SfAll", "fields": {"speed": 1e300}}]}]})",
     "assets/scenes/FloatBeyondRange.json: objects[0].components[1].fields.speed: number out of range"},
    {"UnknownComponent", R"({"objects": [{"name": "a", "components": [{"type": "Nada"}]}]})",
     "assets/scenes/UnknownComponent.json: objects[0].components[0].type: unknown component type \"Nada\""},
    {"UnknownField",
     R"({"objects": [{"name": "a", "components": [{"type": "SfProbe", "fields": {"lable": "x"}}]}]})",
     "assets/scenes/UnknownField.json: objects[0].components[0].fields.lable: SfProbe has no field "
     "\"lable\""},
    {"UnknownLayer", R"({"objects": [{"name": "a", "layer": "Agua"}]})",
     "assets/scenes/UnknownLayer.json: objects[0].layer: unknown layer \"Agua\""},
    {"UnknownTag", R"({"objects": [{"name": "a", "tag": "Agua"}]})",
     "assets/scenes/UnknownTag.json: objects[0].tag: unknown tag \"Agua\""},
    {"DuplicateId",
     R"({"objects": [{"id": 1, "name": "a"}, {"name": "b", "children": [{"id": 1, "name": "c"}]}]})",
     "assets/scenes/DuplicateId.json: objects[1].children[0].id: id 1 is already used by objects[0]"},
    {"DuplicateComponentId",
     R"({"objects": [{"id": 1, "name": "a", "components": [{"type": "SfProbe", "id": 1}]}]})",
     "assets/scenes/DuplicateComponentId.json: objects[0].components[0].id: id 1 is already used by "
     "objects[0]"},
    {"MissingParent", R"({"objects": [{"name": "a", "parent": 42}]})",
     "assets/scenes/MissingParent.json: objects[0].parent: no object with id 42"},
    {"ParentLoop",
     R"({"objects": [{"id": 1, "name": "a", "parent": 2}, {"id": 2, "name": "b", "parent": 1}]})",
     "assets/scenes/ParentLoop.json: objects[0].parent: the parent makes a loop through objects[1]"},
    {"ParentIsOwnChild",
     R"({"objects": [{"id": 1, "name": "a", "parent": 3, "children": [{"id": 3, "name": "b"}]}]})",
     "assets/scenes/ParentIsOwnChild.json: objects[0].parent: the parent makes a loop through "
     "objects[0].children[0]"},
    {"MissingPrefab", R"({"objects": [{"name": "a", "prefab": "Sila"}]})",
     "assets/scenes/MissingPrefab.json: objects[0].prefab: no prefab named \"Sila\" "
     "(assets/prefabs/Sila.json)"},
    {"PrefabIncludesItself", R"({"objects": [{"name": "a", "prefab": "Bucle"}]})",
     "assets/scenes/PrefabIncludesItself.json: objects[0].prefab: assets/prefabs/Bucle.json: "
     "objects[0].children[0].prefab: prefab \"Bucle\" includes itself"},
    {"BrokenPrefab", R"({"objects": [{"name": "a", "prefab": "Rota"}]})",
     "assets/scenes/BrokenPrefab.json: objects[0].prefab: assets/prefabs/Rota.json: line 2, column 1: syntax "
     "error"},
    {"TwoRootPrefab", R"({"objects": [{"name": "a", "prefab": "DosRaices"}]})",
     "assets/scenes/TwoRootPrefab.json: objects[0].prefab: assets/prefabs/DosRaices.json: objects: a prefab "
     "has "
     "exactly one root object, found 2"},
    {"OverrideOfMissingComponent",
     R"({"objects": [{"name": "a", "prefab": "Caja", "override": {"SfAll": {}}}]})",
     "assets/scenes/OverrideOfMissingComponent.json: objects[0].override.SfAll: the root of prefab \"Caja\" "
     "has no "
     "SfAll"},
    {"MissingTemplate",
     R"({"objects": [{"name": "a", "components": [{"type": "SfAll", "fields": {"trap": {"prefab": "Nada"}}}]}]})",
     "assets/scenes/MissingTemplate.json: objects[0].components[0].fields.trap: no prefab named \"Nada\" "
     "(assets/prefabs/Nada.json)"},
    // These pass the checks and fail while the objects are being built.
    {"WrongType",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"count": "tres"}}]}]})",
     "assets/scenes/WrongType.json: objects[0].components[1].fields.count: expected a whole number"},
    {"WrongTypeInList",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"numbers": [1, "dos"]}}]}]})",
     "assets/scenes/WrongTypeInList.json: objects[0].components[1].fields.numbers[1]: expected a whole "
     "number"},
    {"WrongMemberType",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"steps": [{}, {"superficie": 3}]}}]}]})",
     "assets/scenes/WrongMemberType.json: objects[0].components[1].fields.steps[1].superficie: expected a "
     "text"},
    {"UnknownEnumName",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"mode": "Dormido"}}]}]})",
     "assets/scenes/UnknownEnumName.json: objects[0].components[1].fields.mode: unknown value \"Dormido\""},
    {"DanglingReference",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"target": 99}}]}]})",
     "assets/scenes/DanglingReference.json: objects[0].components[1].fields.target: no object with id 99"},
    {"DanglingInNestedList", R"({"objects": [{"id": 1, "name": "a", "components": [)" PROBE R"(]},
        {"name": "b", "children": [{"name": "c", "components": [{"type": "SfAll", "fields": {"list": [1, 99]}}]}]}]})",
     "assets/scenes/DanglingInNestedList.json: objects[1].children[0].components[0].fields.list[1]: no "
     "object with id 99"},
    {"ComponentIdAsObject",
     R"({"objects": [{"name": "a", "components": [{"id": 2, "type": "SfProbe"}, {"type": "SfAll", "fields": {"target": 2}}]}]})",
     "assets/scenes/ComponentIdAsObject.json: objects[0].components[1].fields.target: no object with id 2"},
    {"ObjectLacksComponent",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"probe": 5}}]}, {"id": 5, "name": "b"}]})",
     "assets/scenes/ObjectLacksComponent.json: objects[0].components[1].fields.probe: object 5 has no "
     "SfProbe"},
    {"ComponentOfWrongType",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"id": 3, "type": "SfAll", "fields": {"exact": {"component": 3}}}]}]})",
     "assets/scenes/ComponentOfWrongType.json: objects[0].components[1].fields.exact: component 3 is not a "
     "SfProbe"},
    {"UnknownAssetName",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"clip": "nada"}}]}]})",
     "assets/scenes/UnknownAssetName.json: objects[0].components[1].fields.clip: no sfclip named \"nada\""},
    {"UnknownAssetKind",
     R"({"objects": [{"name": "a", "components": [)" PROBE
     R"(, {"type": "SfAll", "fields": {"never": "x"}}]}]})",
     "assets/scenes/UnknownAssetKind.json: objects[0].components[1].fields.never: unknown asset kind "
     "\"sfnever\""},
    // Names the scene gives the game: operations on their targets, fields a component needs.
    {"UnknownOperation",
     R"({"objects": [{"id": 1, "name": "UI_Jugar", "components": [)" PROBE
     R"(, {"type": "SfPress", "fields": {"probe": 1, "targets": [1], "onClick": [{"target": 1, "operation": "Poke"}, {"target": 1, "operation": "Jugr"}]}}]}]})",
     "assets/scenes/UnknownOperation.json: objects[0].components[1].fields.onClick[1]: unknown operation \"Jugr\" "
     "on UI_Jugar"},
    {"UnknownLayerInMask",
     R"({"objects": [{"id": 1, "name": "a", "components": [)" PROBE
     R"(, {"type": "SfPress", "fields": {"probe": 1, "targets": [1], "solid": ["Default", "Agua"]}}]}]})",
     "assets/scenes/UnknownLayerInMask.json: objects[0].components[1].fields.solid[1]: unknown layer \"Agua\""},
    {"RequiredReferenceLeftEmpty",
     R"({"objects": [{"id": 1, "name": "a", "components": [)" PROBE
     R"(, {"type": "SfPress", "fields": {"probe": null, "targets": [1]}}]}]})",
     "assets/scenes/RequiredReferenceLeftEmpty.json: objects[0].components[1].fields.probe: SfPress cannot work "
     "without it, and it is left empty"},
    {"RequiredListNeverSet",
     R"({"objects": [{"id": 1, "name": "a", "components": [)" PROBE R"(, {"type": "SfPress", "fields": {"probe": 1}}]}]})",
     "assets/scenes/RequiredListNeverSet.json: objects[0].components[1].fields.targets: SfPress cannot work "
     "without it, and it is left empty"},
    {"ErrorInsidePrefab",
     R"({"objects": [{"name": "a", "components": [)" PROBE R"(]}, {"name": "b", "prefab": "Mala"}]})",
     "assets/scenes/ErrorInsidePrefab.json: objects[1] (prefab \"Mala\"): assets/prefabs/Mala.json: "
     "objects[0].components[1].fields.target: no object with id 77"},
};

#undef PROBE

// Writes a whole small project for each test: one good scene, every case of kBadCases, and the
// prefabs those cases name. Tests may replace files afterwards, as long as they do so before the
// source reads them.
struct SceneFileRefusalTest : SceneFileBase {
    void SetUp() override {
        SceneFileBase::SetUp();
        dir = TempAssets("scenefile");
        // Left open here; the loop adds a comma and a name for each case, and the closing brackets
        // come when the file is written.
        std::string scenes = R"({"scenes": ["Vieja")";
        for (const BadCase& c : kBadCases) {
            scenes += std::string(", \"") + c.name + "\"";
            // A case without JSON is still in the scene list, so its load gets as far as opening
            // the file and fails with "no such file".
            if (c.json) WriteFile(dir / "scenes" / (std::string(c.name) + ".json"), c.json);
        }
        WriteFile(dir / "project/scenes.json", scenes + "]}");
        // Default is the one layer and Jugador the one tag. The cases count on Agua being unknown
        // as both, so do not add it to these files.
        WriteFile(dir / "project/layers.json", R"({"layers": ["Default"]})");
        WriteFile(dir / "project/tags.json", R"({"tags": ["Jugador"]})");
        WriteFile(
            dir / "scenes/Vieja.json",
            R"({"objects": [{"name": "Viejo", "components": [{"type": "SfProbe", "fields": {"label": "vieja"}}]}]})");
        // Refers to itself by name through a child, so expanding it would never end.
        WriteFile(dir / "prefabs/Bucle.json",
                  R"({"objects": [{"name": "b", "children": [{"name": "c", "prefab": "Bucle"}]}]})");
        WriteFile(dir / "prefabs/Rota.json", "{\n");
        WriteFile(dir / "prefabs/Ocho0.json", R"({"objects": [{"name": "o"}]})");
        // Each level is one root plus eight copies of the level below, so Ocho5 holds 37449
        // objects and Ocho6 would hold 299593. Expansion goes down the first children to Ocho6,
        // where two copies of Ocho5 make about 74900 objects. The third passes 100000, which is
        // why the expected message ends at children[2] there.
        for (int k = 1; k <= 8; ++k) {
            std::string eight = R"({"objects": [{"name": "o", "children": [)";
            for (int i = 0; i < 8; ++i)
                eight += std::string(i ? ", " : "") + R"({"name": "c", "prefab": "Ocho)" + std::to_string(k - 1) + "\"}";
            WriteFile(dir / ("prefabs/Ocho" + std::to_string(k) + ".json"), eight + "]}]}");
        }
        WriteFile(dir / "prefabs/Lejos.json", R"({"objects": [{"name": "l", "position": [0, 3.4e38, 0]}]})");
        WriteFile(dir / "prefabs/DosRaices.json", R"({"objects": [{"name": "a"}, {"name": "b"}]})");
        // Has a probe but no SfAll, so the override case has a component to miss.
        WriteFile(dir / "prefabs/Caja.json",
                  R"({"objects": [{"name": "caja", "components": [{"type": "SfProbe"}]}]})");
        WriteFile(
            dir / "prefabs/Mala.json",
            R"({"objects": [{"name": "m", "components": [{"type": "SfProbe"}, {"type": "SfAll", "fields": {"target": 77}}]}]})");
    }
    // Runs after a failed assertion as well, so the folder does not stay behind. The error code
    // version of remove_all does not throw when something cannot be removed.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir.parent_path(), ec);
    }
    std::filesystem::path dir;
};

}  // namespace

// One world runs through the whole table with the same scene alive. A case that leaves something
// behind therefore fails at once or disturbs the cases after it.
TEST_F(SceneFileRefusalTest, BrokenFilesAreRefusedWithFilePlaceAndReasonAndTheRunningSceneStays) {
    FileSceneSource source(dir);
    std::string error;
    ASSERT_TRUE(source.LoadProject(&error)) << error;
    World world;
    world.scenes().SetSource(&source);
    ASSERT_TRUE(world.scenes().LoadSceneNow("Vieja", LoadSceneMode::Single, &error)) << error;
    GameObject* viejo = world.Find("Viejo");
    ASSERT_NE(viejo, nullptr);
    // Kept across all the refused loads. It stays valid just because none of them may unload
    // Vieja, which is the very thing under test.
    auto* probe = viejo->GetComponent<SfProbe>();
    const std::size_t objectCount = world.objects().size();

    LogCapture log;
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.name);
        // Taken again for each case, since the Step at the end of every round changes the update
        // count.
        const int awakeBefore = g_probes.totalAwake;
        const int updatesBefore = probe->updates;
        // Files refused when read and files refused while building both hand on their reason.
        error.clear();
        EXPECT_FALSE(world.scenes().LoadSceneNow(c.name, LoadSceneMode::Single, &error));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected text. The syntax cases need this, as the JSON
        // library adds its own wording after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        // Messages name files from "assets/" on, so they read the same on any machine.
        EXPECT_EQ(error.find(dir.parent_path().string()), std::string::npos) << "absolute path in: " << error;
        // The reason goes to the log as well as to the caller, in the same words.
        EXPECT_TRUE(log.Contains(error));
        // Nothing of the refused scene ran or stayed; the old one goes on.
        EXPECT_EQ(g_probes.totalAwake, awakeBefore);
        // Includes inactive and half-built objects of the refused scene, which looking up names or
        // counting Awake calls could miss.
        EXPECT_EQ(world.objects().size(), objectCount);
        EXPECT_EQ(world.scenes().GetActiveScene()->name(), "Vieja");
        EXPECT_EQ(world.scenes().loadedScenes().size(), 1u);
        // A whole frame, so that a switch of scenes wrongly left waiting for the frame end would
        // happen now and be caught by the next two checks.
        world.Step(1 / 60.f);
        EXPECT_EQ(world.Find("Viejo"), viejo);
        // Exactly one more update: the old scene is neither paused by the refusal nor run twice.
        EXPECT_EQ(probe->updates, updatesBefore + 1);
    }
    EXPECT_EQ(g_probes.destroyed["vieja"], 0);
}

TEST_F(SceneFileRefusalTest, ScenesCallsAndMasksResolveWhenBuiltAndACopyCallsItsOwn) {
    // Replaces the list from SetUp, so this project has a single scene. It has to be written
    // before LoadProject reads it.
    WriteFile(dir / "project/scenes.json", R"({"scenes": ["Boton"]})");
    WriteFile(dir / "scenes/Boton.json",
              R"({"objects": [{"id": 1, "name": "UI_Jugar", "components": [{"type": "SfProbe"},
                 {"type": "SfPress", "fields": {"probe": 1, "targets": [1], "solid": ["Default"],
                  "onClick": [{"target": 1, "operation": "Poke"}]}}]}]})");
    FileSceneSource source(dir);
    std::string error;
    ASSERT_TRUE(source.LoadProject(&error)) << error;
    World world;
    world.scenes().SetSource(&source);
    ASSERT_TRUE(world.scenes().LoadSceneNow("Boton", LoadSceneMode::Single, &error)) << error;
    auto* press = world.Find("UI_Jugar")->GetComponent<SfPress>();
    // Default is layer 0, so its bit is 1 << 0, which is 1.
    EXPECT_EQ(press->solid.value, 1u);
    // Copied before anything is pressed, so both counters start at zero and each press can be
    // traced to one object.
    auto* copy = world.Instantiate(press->gameObject())->GetComponent<SfPress>();
    // In the file, the call's target is the button's own object, id 1. The copy's call must be
    // redirected to the copy; otherwise pressing either one would raise the counter of the
    // original.
    press->onClick.Invoke();
    EXPECT_EQ(press->pokes, 1);
    EXPECT_EQ(copy->pokes, 0);
    copy->onClick.Invoke();
    EXPECT_EQ(copy->pokes, 1);
    EXPECT_EQ(press->pokes, 1);
}

TEST_F(SceneFileRefusalTest, NestingDeeperThanAnySceneIsRefusedRatherThanExhaustingTheStack) {
    std::string children = R"({"name": "x"})";
    // Ends up 301 levels deep, well past the limit of 256. Here the depth comes from children
    // written inside one another.
    for (int i = 0; i < 300; ++i) children = R"({"name": "x", "children": [)" + children + "]}";
    std::string chain = R"({"id": 0, "name": "x"})";
    // A flat list in which each object names the one before as its parent, so the JSON is shallow
    // but the tree is 300 deep. objects[0] is level 1, so objects[256] is level 257 and the first
    // past the limit, as the expected message says.
    for (int i = 1; i < 300; ++i)
        chain +=
            R"(, {"id": )" + std::to_string(i) + R"(, "name": "x", "parent": )" + std::to_string(i - 1) + "}";
    std::string value = "1";
    // One hundred nested lists around a number, against a limit of 64 for a field's value. The
    // depth is refused before anyone asks whether the value fits the field.
    for (int i = 0; i < 100; ++i) value = "[" + value + "]";
    const std::pair<std::string, std::string> cases[] = {
        {"{\"objects\": [" + children + "]}", "objects nest deeper than 256 levels"},
        {"{\"objects\": [" + chain + "]}",
         "assets/scenes/Deep.json: objects[256]: objects nest deeper than 256 levels"},
        {R"({"objects": [{"name": "x", "components": [{"type": "SfAll", "fields": {"numbers": )" + value +
             "}}]}]}",
         "assets/scenes/Deep.json: objects[0].components[0].fields: the value nests deeper than 64 levels"},
    };
    FileSceneSource source(dir);
    for (const auto& [json, reason] : cases) {
        WriteFile(dir / "scenes/Deep.json", json);
        std::string error;
        // Prepare reads and checks a scene file by itself. It is called here with no world and
        // without loading the project, and Deep is not in the scene list.
        EXPECT_EQ(source.Prepare("Deep", error), nullptr);
        // The reason is searched for anywhere, because the path to a deeply nested child can be
        // very long. The printed message is cut to 200 characters for the same reason.
        EXPECT_NE(error.find(reason), std::string::npos) << "got: " << error.substr(0, 200);
    }
}

TEST(SceneJsonTest, PositionsCountLinesAndColumnsFromOne) {
    const std::string text = "ab\ncd\n\nx";
    struct Case {
        std::size_t offset, line, column;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 1, 3}, Case{3, 2, 1}, Case{6, 3, 1},
                          Case{7, 4, 1}, Case{99, 4, 2}}) {
        const TextPosition p = PositionOf(text, c.offset);
        EXPECT_EQ(p.line, c.line) << c.offset;
        EXPECT_EQ(p.column, c.column) << c.offset;
    }
}

TEST(SceneJsonTest, DroppingIndentationNeverChangesWhatATextReads) {
    // Good texts read the same; broken ones stay broken, words that whitespace kept apart included.
    const char* texts[] = {
        "{\n  \"a\" : [ 1 , 2.5 , -3 ],\n\t\"b\": { \"c d\": \"e  f\" }\r\n}\n",
        "[\"a \\\" b\", \"\\\\\", \" \\n \", true, false, null]",
        "  [ \"\u00e9 \xc3\xa9\" ]  ",
        "[1 2]",
        "[tru e]",
        "[nul l]",
        "[- 1]",
        "[1. 5]",
        "[1 .5]",
        "[1e 5]",
        "[1] [2]",
        "[\"open",
        "[\"a\" \"b\"]",
        "{\"a\" 1}",
        "",
        "   ",
        "[1,\n]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The last argument turns exceptions off, so a broken text gives a discarded value that
        // can be compared.
        const auto plain = nlohmann::json::parse(text, nullptr, false);
        const auto compact = nlohmann::json::parse(WithoutIndentation(text), nullptr, false);
        // Both readings must agree on whether the text is valid. The values themselves are
        // compared just when there are any.
        EXPECT_EQ(plain.is_discarded(), compact.is_discarded());
        if (!plain.is_discarded()) {
            EXPECT_EQ(plain, compact);
        }
    }
}

// ---- project settings ---------------------------------------------------------------------------------

TEST_F(SceneFileBase, BadProjectSettingsAreRefusedAndChangeNothing) {
    // One project file to replace, its new content, and the start of the expected message.
    struct Case {
        const char* file;
        std::string json;
        const char* error;
    };
    std::string many = R"({"layers": [)";
    // Makes L0 to L32, 33 different names, so that the count alone breaks the rule and not a
    // repeated name.
    for (int i = 0; i < 33; ++i) many += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    many += "]}";
    // Layers and tags differ over empty names. In a layer list an empty entry leaves a number
    // unused, so the second case complains about the repeated Agua at [3] and not about the gap at
    // [2]. In a tag list an empty name is an error.
    const Case cases[] = {
        {"layers.json", many, "assets/project/layers.json: layers: at most 32 entries, found 33"},
        {"layers.json", R"({"layers": ["Default", "Agua", "", "Agua"]})",
         "assets/project/layers.json: layers[3]: \"Agua\" is listed twice"},
        {"layers.json", R"({"layers": ["Default", 4]})",
         "assets/project/layers.json: layers[1]: expected a text"},
        {"layers.json", R"({"capas": []})", "assets/project/layers.json: capas: unknown key \"capas\""},
        {"layers.json", R"({"layers": ["Default", "Agua"], "ignoreCollisions": [["Agua", "Lava"]]})",
         "assets/project/layers.json: ignoreCollisions[0]: names a layer that is not in \"layers\""},
        {"layers.json", R"({"layers": ["Default", "Agua"], "ignoreCollisions": [["Agua"]]})",
         "assets/project/layers.json: ignoreCollisions[0]: expected two layer names"},
        {"tags.json", R"({"tags": ["Jugador", ""]})", "assets/project/tags.json: tags[1]: empty name"},
        {"tags.json", R"({"tags": "Jugador"})", "assets/project/tags.json: tags: expected a list of names"},
        {"tags.json", R"({})", "assets/project/tags.json: missing \"tags\""},
        {"scenes.json", R"({"scenes": ["Menu", "Menu"]})",
         "assets/project/scenes.json: scenes[1]: \"Menu\" is listed twice"},
        {"scenes.json", R"({"scenes": ["../fuera"]})",
         "assets/project/scenes.json: scenes[0]: \"../fuera\" is not a usable file name"},
        {"scenes.json", "{\"scenes\": [\n", "assets/project/scenes.json: line 2, column 1: syntax error"},
        {"tags.json", "", "assets/project/tags.json: line 1, column 1: syntax error"},
        {"values.json", R"({"values": {"ads.androidID": 5}})",
         "assets/project/values.json: values.ads.androidID: expected a text"},
        {"values.json", R"({"values": ["ads.androidID"]})",
         "assets/project/values.json: values: expected an object of named texts"},
        {"values.json", R"({"valores": {}})", "assets/project/values.json: valores: unknown key \"valores\""},
        // Numbers beyond a double are the library's other error family; refused all the same.
        {"layers.json", R"({"layers": ["Default", 1e309]})", "assets/project/layers.json: not valid JSON"},
        {"values.json", R"({"values": {"ads.androidID": -1e400}})", "assets/project/values.json: not valid JSON"},
    };
    const auto dir = TempAssets("project");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Puts back a good project before each case, so that exactly one file is wrong.
        // values.json is removed and not rewritten, because a project may do without it.
        WriteFile(dir / "project/scenes.json", R"({"scenes": ["Menu"]})");
        WriteFile(dir / "project/layers.json", R"({"layers": ["Default", "Agua"]})");
        WriteFile(dir / "project/tags.json", R"({"tags": ["Jugador"]})");
        std::filesystem::remove(dir / "project/values.json");
        WriteFile(dir / "project" / c.file, c.json);
        FileSceneSource source(dir);
        std::string error;
        EXPECT_FALSE(source.LoadProject(&error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        // Zero even when scenes.json was good and another file was at fault: a project is taken as
        // a whole or not at all.
        EXPECT_EQ(source.SceneCount(), 0);
        // Nothing of the half-read files reaches the tables a world would take.
        EXPECT_EQ(source.project()->LayerNames(), ProjectTables().LayerNames());
        EXPECT_EQ(source.project()->Tags(), ProjectTables().Tags());
    }
    // The last case has left a broken values.json behind, so the message expected below also
    // relies on tags.json being looked for first.
    std::filesystem::remove(dir / "project/tags.json");
    std::string error;
    EXPECT_FALSE(FileSceneSource(dir).LoadProject(&error));
    // Compared in full, since this message has no part worded by the JSON library.
    EXPECT_EQ(error, "assets/project/tags.json: no such file");
    std::error_code ec;
    std::filesystem::remove_all(dir.parent_path(), ec);
}

// The build's named texts are optional; a world loading a scene of the project takes them.
TEST_F(SceneFileBase, ProjectValuesReachTheWorld) {
    const auto dir = TempAssets("values");
    WriteFile(dir / "project/scenes.json", R"({"scenes": ["Vacia"]})");
    WriteFile(dir / "project/layers.json", R"({"layers": ["Default"]})");
    // An empty tag list is accepted, as is a scene without objects; just a missing "tags" key is
    // refused.
    WriteFile(dir / "project/tags.json", R"({"tags": []})");
    WriteFile(dir / "scenes/Vacia.json", R"({"objects": []})");
    std::string error;
    {
        FileSceneSource source(dir);
        ASSERT_TRUE(source.LoadProject(&error)) << error;
        // A name without a value gives a null pointer, not an empty text, so callers can tell the
        // two apart.
        EXPECT_EQ(source.project()->Value("ads.androidID"), nullptr);
    }
    WriteFile(dir / "project/values.json", R"({"values": {"ads.androidID": "0a1b2c3d"}})");
    // A new source, because the project files are read by LoadProject and the earlier source read
    // them before values.json existed.
    FileSceneSource source(dir);
    ASSERT_TRUE(source.LoadProject(&error)) << error;
    World world;
    world.scenes().SetSource(&source);
    ASSERT_TRUE(world.scenes().LoadSceneNow("Vacia", LoadSceneMode::Single, &error)) << error;
    // Must be fatal, as the next line follows the pointer.
    ASSERT_NE(world.project().Value("ads.androidID"), nullptr);
    EXPECT_EQ(*world.project().Value("ads.androidID"), "0a1b2c3d");
    std::error_code ec;
    std::filesystem::remove_all(dir.parent_path(), ec);
}

TEST_F(SceneFileBase, TwoWorldsKeepTheLayersOfTheirOwnProjects) {
    // One scene, two projects that number its layer differently or lack it.
    const auto a = TempAssets("projectA"), b = TempAssets("projectB");
    // In the first project Agua is layer 2, after a gap at 1; the second does not have it. The
    // scene file is the same in both.
    for (const auto& [dir, layers] : {std::pair{a, R"(["Default", "", "Agua"])"}, std::pair{b, R"(["Default"])"}}) {
        WriteFile(dir / "project/scenes.json", R"({"scenes": ["Charco"]})");
        WriteFile(dir / "project/layers.json", std::string(R"({"layers": )") + layers + "}");
        WriteFile(dir / "project/tags.json", R"({"tags": []})");
        WriteFile(dir / "scenes/Charco.json", R"({"objects": [{"name": "charco", "layer": "Agua"}]})");
    }
    FileSceneSource sourceA(a), sourceB(b);
    std::string error;
    ASSERT_TRUE(sourceA.LoadProject(&error)) << error;
    ASSERT_TRUE(sourceB.LoadProject(&error)) << error;
    // Both worlds are alive together. A layer table shared between them would let the second
    // project overwrite the first, and one of the checks below would fail.
    World worldA, worldB;
    worldA.scenes().SetSource(&sourceA);
    worldB.scenes().SetSource(&sourceB);
    ASSERT_TRUE(worldA.scenes().LoadSceneNow("Charco", LoadSceneMode::Single, &error)) << error;
    EXPECT_EQ(worldA.Find("charco")->layer(), 2);
    // The layer name is resolved against the project of the world's own source, so the scene that
    // just loaded in the other world is refused here.
    EXPECT_FALSE(worldB.scenes().LoadSceneNow("Charco", LoadSceneMode::Single, &error));
    EXPECT_NE(error.find("objects[0].layer: unknown layer \"Agua\""), std::string::npos) << error;
    EXPECT_EQ(worldA.project().NameToLayer("Agua"), 2);
    // An unknown name gives -1, which is not a layer number; check for it before using the result
    // in a shift.
    EXPECT_EQ(worldB.project().NameToLayer("Agua"), -1);
    std::error_code ec;
    std::filesystem::remove_all(a.parent_path(), ec);
    std::filesystem::remove_all(b.parent_path(), ec);
}

TEST_F(SceneFileBase, TheGameLayersAndTagsRead) {
    // The game's own layer and tag files, with a scene list of its own beside them.
    const auto dir = TempAssets("project");
    // copy_file does not create missing folders, so the target folder has to exist first.
    std::filesystem::create_directories(dir / "project");
    for (const char* f : {"layers.json", "tags.json"})
        std::filesystem::copy_file(std::filesystem::path(NOCHE_ASSETS_DIR) / "project" / f,
                                   dir / "project" / f);
    // The game's own scene list is left out, so this test does not change as scenes are added.
    WriteFile(dir / "project/scenes.json", R"({"scenes": []})");
    FileSceneSource source(dir);
    std::string error;
    ASSERT_TRUE(source.LoadProject(&error)) << error;
    // A world given the source answers with the game's tables.
    World world;
    world.scenes().SetSource(&source);
    // A reference into the tables the world answers with, available as soon as the source is set
    // and before any scene is loaded.
    const ProjectTables& p = world.project();
    EXPECT_EQ(p.NameToLayer("Default"), 0);
    EXPECT_EQ(p.NameToLayer("UI"), 5);
    // An unused layer number answers with an empty name.
    EXPECT_EQ(p.LayerToName(3), "");
    // Asks just that these layers exist at 6 or above, so they may be reordered there. A missing
    // one gives -1 and fails as well.
    for (const char* layer : {"Estatico", "ElementoConColision", "PisoAgente", "RealTimeLight", "Fantasma"})
        EXPECT_GE(p.NameToLayer(layer), 6) << layer;
    for (const char* tag : {"Jugador", "MainCamera", "golv", "Untagged"})
        EXPECT_TRUE(p.IsTag(tag)) << tag;
    // The pursuer's bones never touch its own volumes.
    EXPECT_NE(p.IgnoredCollisions(p.NameToLayer("Hueso")) & (1u << p.NameToLayer("Ignore Raycast")), 0u);
    std::error_code ec;
    std::filesystem::remove_all(dir.parent_path(), ec);
}

TEST_F(SceneFileBase, AssetsAreMadeOncePerNameAndSharedUnknownKindsAreNamed) {
    // Names of their own on every run, since made assets stay for the process.
    static int run = 0;
    // Gives new names when the test is repeated within one process; with fixed names the second
    // run would find the clips already made and the count below would be wrong.
    const std::string n = std::to_string(++run);
    const int before = g_clipsMade;
    Object* a = Assets::Get("sfclip", "grito" + n);
    Object* b = Assets::Get("sfclip", "grito" + n);
    Object* c = Assets::Get("sfclip", "susurro" + n);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Three requests but two new clips: the second request for the same name got the stored one.
    EXPECT_EQ(g_clipsMade, before + 2);
    std::string error;
    // The kind is known but its maker returns null for this name. The request after it fails
    // earlier, since no maker is registered for its kind, and the two messages keep these causes
    // apart.
    EXPECT_EQ(Assets::Get("sfclip", "nada", &error), nullptr);
    EXPECT_EQ(error, "no sfclip named \"nada\"");
    EXPECT_EQ(Assets::Get("textura", "pared", &error), nullptr);
    EXPECT_EQ(error, "unknown asset kind \"textura\"");
}
