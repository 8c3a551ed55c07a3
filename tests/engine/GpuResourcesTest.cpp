// What a drawing backend keeps for meshes, pictures, render textures, shaders and materials goes when
// their objects go, through the null backend headless and through GL where an offscreen context exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AnunciosCaseros.h"
#include "engine/app/AssetKinds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/EstadoJuego.h"

namespace engine {
void PrintTo(const GpuResourceCounts& c, std::ostream* os) {
    *os << "{meshes " << c.meshes << ", textures " << c.textures << ", targets " << c.targets << ", programs "
        << c.programs << ", materials " << c.materials << ", bytes " << c.bytes << "}";
}
}  // namespace engine

using namespace engine;

namespace {

// The backend of a test: null, or offscreen GL (null where no context can be made, with the reason).
std::unique_ptr<Renderer> MakeBackend(bool gl, std::string& whyNot) {
    if (!gl) return std::make_unique<NullRenderer>(glm::ivec2(320, 180));
    return GLRenderer::Create({.size = {320, 180}, .offscreen = true}, &whyNot);
}

struct GpuResourcesTest : ::testing::TestWithParam<bool> {
    void SetUp() override {
        RenderAssets::Configure(NOCHE_ASSETS_DIR);
        backend = MakeBackend(GetParam(), whyNot);
        if (!backend) GTEST_SKIP() << "no offscreen GL context: " << whyNot;
    }
    // Draws `item` alone in a frame.
    void DrawAlone(const DrawItem& item) {
        backend->BeginFrame();
        backend->SetTarget(nullptr);
        backend->BeginCamera(CameraData{});
        backend->Draw(item);
        backend->EndFrame();
    }
    std::unique_ptr<Renderer> backend;
    std::string whyNot;
};

std::string BackendName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "GL" : "Null"; }

}  // namespace

TEST_P(GpuResourcesTest, ACopyGoesWithItsObjectOrWhenItsContentsAreReplacedWhole) {
    const GpuResourceCounts empty = backend->resources();
    auto mesh = std::make_unique<Mesh>(Mesh::Cube());
    auto picture = std::make_unique<Texture2D>(8, 8, glm::vec4(1, 0, 0, 1));
    auto material = std::make_unique<Material>(Shader::Find("Unlit/Texture"));
    material->setMainTexture(picture.get());
    auto target = std::make_unique<RenderTexture>(16, 16);
    DrawItem item;
    item.mesh = mesh.get();
    item.material = material.get();
    DrawAlone(item);
    backend->SetTarget(target.get());
    backend->SetTarget(nullptr);

    GpuResourceCounts held = backend->resources();
    EXPECT_EQ(held.meshes, empty.meshes + 1);
    EXPECT_EQ(held.textures, empty.textures + 1);
    EXPECT_EQ(held.targets, empty.targets + 1);
    EXPECT_EQ(held.materials, empty.materials + 1);
    EXPECT_GE(held.bytes, empty.bytes + 8 * 8 * 4 + 16 * 16 * 4 +
                              static_cast<std::int64_t>(mesh->vertexCount() * sizeof(glm::vec3)));

    // A mesh given other contents whole is a new mesh to the backend: the old copy goes at once.
    *mesh = Mesh::Sphere();
    EXPECT_EQ(backend->resources().meshes, empty.meshes);
    DrawAlone(item);
    EXPECT_EQ(backend->resources().meshes, empty.meshes + 1);

    backend->SetTarget(target.get());
    mesh.reset();
    picture.reset();
    target.reset();
    material.reset();
    // The target it was drawing into went too: reading now reads the screen.
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    std::string error;
    ASSERT_TRUE(backend->ReadPixels(rgba, size, &error)) << error;
    EXPECT_EQ(size, glm::ivec2(320, 180));
    const GpuResourceCounts after = backend->resources();
    EXPECT_EQ(after.meshes, empty.meshes);
    EXPECT_EQ(after.textures, empty.textures);
    EXPECT_EQ(after.targets, empty.targets);
    EXPECT_EQ(after.materials, empty.materials);
    EXPECT_EQ(after.bytes, empty.bytes);
}

// The other order: a backend that goes first leaves its objects knowing nothing of it (the sanitizer
// build sees any call into the dead backend).
TEST_P(GpuResourcesTest, ObjectsOutliveTheirBackend) {
    Mesh mesh = Mesh::Quad();
    QuadBuffer quads;
    const glm::vec3 corners[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const glm::vec2 uvs[4] = {};
    const glm::vec4 colours[4] = {glm::vec4(1), glm::vec4(1), glm::vec4(1), glm::vec4(1)};
    quads.Assign(corners, uvs, colours);
    Material material(Shader::Find("UI/Default"));
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    DrawAlone(item);
    item.mesh = nullptr;
    item.quads = &quads;
    item.quadCount = 1;
    DrawAlone(item);
    EXPECT_TRUE(mesh.residency().held());
    EXPECT_TRUE(quads.residency().held());
    backend.reset();
    EXPECT_FALSE(mesh.residency().held());
    EXPECT_FALSE(quads.residency().held());
    EXPECT_FALSE(material.residency().held());
}

INSTANTIATE_TEST_SUITE_P(Backends, GpuResourcesTest, ::testing::Values(false, true), BackendName);

// What a backend is told to rewrite after each frame's corners: the stretch that differs, nothing when
// the frame is the same, the new corners when it grows.
TEST(QuadBufferTest, AssignNotesTheStretchThatDiffersFromTheLastFrame) {
    auto corners = [](std::size_t quads, std::size_t changed) {
        std::vector<glm::vec3> p(quads * 4);
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = glm::vec3(static_cast<float>(i), i == changed ? 7.0f : 0.0f, 0.0f);
        return p;
    };
    struct Case {
        const char* what;
        std::size_t quads, changedCorner;  // a corner moved, or none (past the end)
        bool bumps;
        std::size_t first, end;
    };
    const Case cases[] = {
        {"the same frame", 3, 99, false, 0, 0},
        {"one corner moved", 3, 5, true, 5, 6},
        {"moved back", 3, 99, true, 5, 6},
        {"two quads more", 5, 99, true, 12, 20},
        {"two quads fewer", 3, 99, true, 0, 0},
        {"the same again", 3, 99, false, 0, 0},
    };
    QuadBuffer quads;
    const auto start = corners(3, 99);
    std::vector<glm::vec2> uvs(start.size());
    std::vector<glm::vec4> colours(start.size(), glm::vec4(1));
    quads.Assign(start, uvs, colours);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = quads.version();
        const auto p = corners(c.quads, c.changedCorner);
        uvs.resize(p.size());
        colours.resize(p.size(), glm::vec4(1));
        quads.Assign(p, uvs, colours);
        EXPECT_EQ(quads.quadCount(), c.quads);
        EXPECT_EQ(quads.vertices()[p.size() - 1].position, glm::vec2(p.back()));
        ASSERT_EQ(quads.version(), before + (c.bumps ? 1 : 0));
        if (!c.bumps) continue;
        EXPECT_EQ(quads.changedFirst(), c.first);
        EXPECT_EQ(quads.changedEnd(), c.end);
    }
}

namespace {

// The game as it runs, on the backend of the test: physics, navigation, input, the interface, silent
// sound, and the settings the menu leaves for a night.
struct GameOnBackend : GpuResourcesTest {
    void SetUp() override {
        GpuResourcesTest::SetUp();
        if (IsSkipped()) return;
        navigation.setCacheDirectory(std::filesystem::temp_directory_path() / "noche_gpu_navcache");
        std::string error;
        ASSERT_TRUE(ConfigureAssetKinds(NOCHE_ASSETS_DIR, &error)) << error;
        ASSERT_TRUE(files.LoadProject(&error)) << error;
        world.scenes().SetSource(&files);
        world.scenes().SetDeterministicLoads(true);
        render.emplace(*backend);
        audio.emplace(world, MakeAudioBackend(true));
        world.AddSubsystem(&input);
        world.AddSubsystem(&*render);
        events.emplace(world);
        ui.emplace(world, *render);
        GameObject* g = world.CreateGameObject("EstadoJuego", &world.scenes().persistentScene());
        using D = noche::EstadoJuego::Dificultad;
        g->AddComponent<noche::EstadoJuego>()->EstablecerOpciones(D::Dificil, false, noche::EstadoJuego::PisosCrujen(D::Dificil),
                                                                  noche::EstadoJuego::ModoFantasma(D::Dificil), std::nullopt);
    }
    void TearDown() override {
        ui.reset();
        events.reset();
        if (render) world.RemoveSubsystem(&*render);
        world.RemoveSubsystem(&input);
    }
    // Loads the scene and plays it for a moment, drawing every frame.
    GpuResourceCounts Play(const std::string& scene) {
        std::string error;
        EXPECT_TRUE(world.scenes().LoadSceneNow(scene, LoadSceneMode::Single, &error)) << scene << ": " << error;
        for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
        return backend->resources();
    }

    World world;
    FileSceneSource files{NOCHE_ASSETS_DIR};
    PhysicsWorld physics{world};
    NavigationSystem navigation{world};
    Input input;
    std::optional<RenderSystem> render;
    std::optional<AudioSystem> audio;
    std::optional<EventSystem> events;
    std::optional<UiRenderer> ui;
};

}  // namespace

// Going from the menu to the house and back leaves the backend holding what it held in the menu. The
// house gets a few things of its own besides what its file has, as a night makes them: a camera drawing
// into a picture of its own, sparks with their own mesh and a material copied for one of them. The
// first trips fill the shared asset cache (pictures and materials loaded by name stay for the next
// night); after that every trip comes back to the same figures, however many nights are played.
TEST_P(GameOnBackend, MenuHouseMenuLeavesWhatTheBackendHoldsWhereItWas) {
    auto house = [this] {
        std::string error;
        EXPECT_TRUE(world.scenes().LoadSceneNow("Scene", LoadSceneMode::Single, &error)) << error;
        auto* eye = world.CreateGameObject("Ojo de prueba")->AddComponent<Camera>();
        eye->targetWidth = 64;
        eye->targetHeight = 48;
        eye->depth = -10;
        GameObject* sparks = world.CreateGameObject("Chispas");
        sparks->transform().setPosition({0, 0, 3});
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->material()->setColor({1, 0.5f, 0, 1});
        ps->emissionRate = 60;
        ps->startSpeed = 0.5f;
        ps->Play();
        for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
        return backend->resources();
    };
    Play("Menu");
    // The menu's first interstitial would come up part way through, with pictures of its own: no fill.
    for (auto* ads : world.FindObjectsOfType<noche::AnunciosCaseros>()) ads->llena = false;
    house();
    Play("Menu");
    house();
    const GpuResourceCounts menu = Play("Menu");
    const GpuResourceCounts inHouse = house();
    EXPECT_GT(inHouse.meshes, menu.meshes);
    EXPECT_GT(inHouse.targets, menu.targets);
    EXPECT_GT(inHouse.materials, menu.materials);
    EXPECT_EQ(Play("Menu"), menu);
    house();
    EXPECT_EQ(Play("Menu"), menu);
}

INSTANTIATE_TEST_SUITE_P(Backends, GameOnBackend, ::testing::Values(false, true), BackendName);
