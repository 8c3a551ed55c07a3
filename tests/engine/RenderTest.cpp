// Rendering without a GPU: what the render system asks the backend to draw, materials by shader name,
// meshes, quality presets and the light-map table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/NullRenderer.h"
#include "support/SoloAssets.h"

using namespace engine;

namespace {

// Builds small worlds, lets the render system draw them through a backend that only counts, and
// reads back cameras, draw calls, triangles and blits. Where counts say too little, a test derives
// its own recorder from NullRenderer, gives it to a second RenderSystem and calls Render on the
// fixture's world directly. Material, mesh and quality tests need no frame and call the classes
// themselves. The quality level and the assets folder are shared by the whole process, so a test
// that changes either puts it back before it ends.
struct RenderNullTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
        world.AddSubsystem(&render);
        camera = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
        // The camera looks along +z, so a cube at the origin is 5 units in front of it.
        camera->transform().setPosition({0, 0, -5});
    }
    // Unhooks the render system while both it and the world are still alive; the members are
    // destroyed only after this.
    void TearDown() override { world.RemoveSubsystem(&render); }
    // Each cube points at the fixture's one mesh and one material, so changing either changes
    // every cube of the test.
    MeshRenderer* AddCube(const std::string& name, glm::vec3 at) {
        auto* r = world.CreateGameObject(name)->AddComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->mesh = &cube;
        r->materials = {&material};
        return r;
    }
    Mesh cube = Mesh::Cube();
    Material material{Shader::Find("Standard")};
    // 320 x 180 is the screen size that the overlay, screenshot and scaled image checks count on.
    NullRenderer backend{{320, 180}};
    RenderSystem render{backend};
    // Declared after the mesh, the material and the render system, so it is destroyed before them:
    // its renderers hold plain pointers to the mesh and the material.
    World world;
    Camera* camera = nullptr;
};

}  // namespace

// Only what may be in the camera's view is drawn: behind it, off to a side or past the far plane is left
// out, while a big object whose middle is out of view but which reaches into it is kept.
TEST_F(RenderNullTest, WhatCannotBeSeenIsNotDrawn) {
    // Measured from the camera at z = -5, so the case at z = 200 lies 205 units away, well past
    // it.
    camera->farClipPlane = 100.0f;
    // The scale matters only in the last case: its centre stays at x = 30, so a test on the centre
    // point alone would drop it.
    struct Caso {
        const char* nombre;
        glm::vec3 donde;
        glm::vec3 escala;
        bool dibujado;
    } casos[] = {
        {"ahead", {0, 0, 5}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far off to the side", {50, 0, 5}, {1, 1, 1}, false},
        {"past the far plane", {0, 0, 200}, {1, 1, 1}, false},
        {"wide, reaching into view", {30, 0, 5}, {60, 1, 1}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MeshRenderer* r = AddCube(c.nombre, c.donde);
        r->transform().setLocalScale(c.escala);
        world.Step(1.0f / 60.0f);
        // The cube is the only renderer in the world, so the count is 1 when it is drawn and 0
        // when it is culled.
        EXPECT_EQ(backend.stats().drawCalls, c.dibujado ? 1 : 0);
        // The step after the destroy lets the cube leave the world; left in, it could add its own
        // draw to the next case's count.
        world.Destroy(&r->gameObject());
        world.Step(1.0f / 60.0f);
    }
}

TEST_F(RenderNullTest, DrawsEnabledRenderersOfActiveObjectsOnly) {
    AddCube("a", {0, 0, 0});
    AddCube("b", {1, 0, 0})->setEnabled(false);
    AddCube("c", {2, 0, 0})->gameObject().SetActive(false);
    // The object d stays active itself and only its parent is switched off, so leaving it out
    // depends on the state inherited through the hierarchy.
    MeshRenderer* child = AddCube("d", {3, 0, 0});
    GameObject* parent = world.CreateGameObject("parent");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(backend.stats().cameras, 1);
    EXPECT_EQ(backend.stats().drawCalls, 1);
    // One cube: 6 faces of 2 triangles each.
    EXPECT_EQ(backend.stats().triangles, 12);

    // Counts are per frame.
    parent->SetActive(true);
    world.Step(1.0f / 60.0f);
    // The cubes a and d. A total carried over from the first frame would read 3.
    EXPECT_EQ(backend.stats().drawCalls, 2);
}

TEST_F(RenderNullTest, CamerasFollowDepthMaskAndEnabledFlag) {
    AddCube("a", {0, 0, 0});
    MeshRenderer* onLayer5 = AddCube("b", {1, 0, 0});
    // The main camera's default mask still takes in layer 5, which is why it draws both cubes
    // below.
    onLayer5->gameObject().setLayer(5);
    auto* second = world.CreateGameObject("second")->AddComponent<Camera>();
    // The mask holds one bit per layer, so this camera sees layer 5 and nothing else.
    second->cullingMask = 1 << 5;
    // Lower depth renders first, so this camera comes before the main one, whose depth is 0.
    second->depth = -1;
    std::vector<float> order;
    // The effects serve as probes: each runs while its own camera is being rendered, so the order
    // of the pushes is the order of the cameras. They copy nothing.
    second->AddImageEffect(
        [&](RenderTexture&, RenderTexture*, Renderer&) { order.push_back(second->depth); });
    camera->AddImageEffect(
        [&](RenderTexture&, RenderTexture*, Renderer&) { order.push_back(camera->depth); });
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(backend.stats().cameras, 2);
    EXPECT_EQ(backend.stats().drawCalls, 3);  // both cubes for the main camera, one for the second
    EXPECT_EQ(order, (std::vector<float>{-1.0f, 0.0f}));

    second->setEnabled(false);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(backend.stats().cameras, 1);
}

TEST_F(RenderNullTest, ImageEffectsChainIntoTheScreenThenTheInterfaceDraws) {
    AddCube("a", {0, 0, 0});
    std::vector<std::pair<RenderTexture*, RenderTexture*>> passes;
    // Notes source and destination and makes no blit of its own, so any blit counted below was
    // made by the render system.
    auto record = [&](RenderTexture& s, RenderTexture* d, Renderer&) { passes.push_back({&s, d}); };
    camera->AddImageEffect(record);
    // The returned id is what RemoveImageEffect needs later; the first pass is never removed, so
    // its id is not kept.
    int second = camera->AddImageEffect(record);
    int overlaysSeen = 0;
    glm::ivec2 overlaySize{0};
    render.AddOverlay([&](Renderer&, glm::ivec2 size) {
        ++overlaysSeen;
        overlaySize = size;
    });
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(passes.size(), 2u);
    // A pass must not write the image it is reading, so source and destination have to differ.
    EXPECT_NE(passes[0].first, passes[0].second);
    EXPECT_EQ(passes[1].first, passes[0].second);  // each pass reads what the one before wrote
    EXPECT_NE(passes[1].second, passes[1].first);
    EXPECT_EQ(backend.stats().blits, 1);  // the result copied onto the screen
    EXPECT_EQ(overlaysSeen, 1);
    EXPECT_EQ(overlaySize, glm::ivec2(320, 180));

    camera->RemoveImageEffect(second);
    passes.clear();
    world.Step(1.0f / 60.0f);
    // Only the first pass is left. The list was cleared before the step, so this counts the second
    // frame alone.
    EXPECT_EQ(passes.size(), 1u);
}

// Where the screen's cameras share a scaled 3D image, the last of them over the whole of it draws its
// last pass onto the screen (the pass is the stretch, and no copy follows); a camera before it, or one
// over part of the screen, ends in the shared image, which is then copied as before.
TEST_F(RenderNullTest, TheLastCameraOnTheScaledImageDrawsItsLastPassOntoTheScreen) {
    AddCube("a", {0, 0, 0});
    struct Recorder final : NullRenderer {
        using NullRenderer::NullRenderer;
        // Answering true puts the render system on the path with a scaled 3D image; the plain
        // NullRenderer is drawn straight to the screen.
        bool makesPictures() const override { return true; }
        // Records the two ends of each copy, then hands it on so the base class still does its own
        // work. A null destination stands for the screen.
        void Blit(RenderTexture& s, RenderTexture* d, const Material* m, glm::ivec4 v) override {
            blits.push_back({&s, d});
            NullRenderer::Blit(s, d, m, v);
        }
        std::vector<std::pair<RenderTexture*, RenderTexture*>> blits;
    } rec({320, 180});
    // Not added to the world as a subsystem: it renders only when Render is called, and the
    // fixture's own system does not run because the world is never stepped here.
    RenderSystem sys(rec);
    auto* below = world.CreateGameObject("below")->AddComponent<Camera>();
    // Lower depth than the main camera's 0, so this one renders first and the main camera is the
    // last on the shared image.
    below->depth = -1;
    // Unlike a pass that only takes notes, this one really copies, so the recorder sees where each
    // camera's last pass was sent.
    auto pass = [](RenderTexture& s, RenderTexture* d, Renderer& r) { r.Blit(s, d, nullptr); };
    below->AddImageEffect(pass);
    camera->AddImageEffect(pass);
    // Kept so the level can be put back at the end, whatever it was on entry.
    const int level = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(1);  // a three-quarter image
    sys.Render(world);
    // One blit for each camera's pass. A third would mean the shared image was still being copied
    // to the screen afterwards.
    ASSERT_EQ(rec.blits.size(), 2u);
    EXPECT_NE(rec.blits[0].second, nullptr) << "the camera below ends in the shared image";
    EXPECT_EQ(rec.blits[1].second, nullptr);
    // Three quarters of the screen: 320 x 0.75 = 240 and 180 x 0.75 = 135.
    EXPECT_EQ(glm::ivec2(rec.blits[1].first->width(), rec.blits[1].first->height()), glm::ivec2(240, 135));

    // The left half of the screen only. The last camera no longer covers the whole image, so its
    // pass cannot double as the stretch onto the screen.
    camera->rect = {0, 0, 0.5f, 1};
    rec.blits.clear();
    sys.Render(world);
    ASSERT_EQ(rec.blits.size(), 4u);
    // The bound stops one short of the end: every blit but the last must write to an image, and
    // the last is checked on its own below.
    for (std::size_t i = 0; i + 1 < rec.blits.size(); ++i) EXPECT_NE(rec.blits[i].second, nullptr) << i;
    EXPECT_EQ(rec.blits.back().second, nullptr) << "the shared image copied onto the screen";
    QualitySettings::SetQualityLevel(level);
}

// What each quality level asks of the backend, level after level on one render system, as a change from
// the menu takes effect: the 3D image's size and samples (the interface still gets the whole screen),
// the nearest lights per object, fog per vertex or per pixel, highlights and texture filtering.
TEST_F(RenderNullTest, EachQualityLevelSetsWhatTheBackendDraws) {
    MeshRenderer* r = AddCube("a", {0, 0, 0});
    // Lights at x = 1 to 6, each with range 20, so all six reach the cube at the origin and only
    // the level's limit decides how many it gets.
    for (int i = 0; i < 6; ++i) {
        auto* l = world.CreateGameObject("light")->AddComponent<Light>();
        l->transform().setPosition({static_cast<float>(i + 1), 0, 0});
        l->range = 20;
    }
    // At most 4 lights are expected per object and six others are closer, so this one at x = 100
    // cannot be among the nearest.
    auto* far = world.CreateGameObject("far")->AddComponent<Light>();
    far->transform().setPosition({100, 0, 0});

    // A backend that makes pictures, as the GL one does, and notes what it is asked.
    struct Recorder final : NullRenderer {
        using NullRenderer::NullRenderer;
        bool makesPictures() const override { return true; }
        void SetTextureFiltering(const TextureFiltering& f) override { filtering = f; }
        // Only real images are noted. Setting the screen as target passes null and leaves no
        // entry, so one entry per frame means one 3D image.
        void SetTarget(RenderTexture* target, glm::ivec4 viewport) override {
            if (target) images.push_back({target->width(), target->height(), target->samples()});
            NullRenderer::SetTarget(target, viewport);
        }
        void BeginCamera(const CameraData& c) override {
            camera = c;
            NullRenderer::BeginCamera(c);
        }
        void Draw(const DrawItem& item) override {
            items.push_back(item);
            NullRenderer::Draw(item);
        }
        struct Image {
            int w, h, samples;
        };
        std::vector<Image> images;
        std::vector<DrawItem> items;
        CameraData camera;
        TextureFiltering filtering;
    } rec({320, 180});
    RenderSystem sys(rec);
    glm::ivec2 overlayScreen(0);
    sys.AddOverlay([&](Renderer&, glm::ivec2 screen) { overlayScreen = screen; });

    struct Case {
        int level;
        int lights;
        glm::ivec2 image;  // 0 x 0: straight to the screen
        int samples;
        bool fogPerVertex, specular, trilinear;
        int anisotropy;
    };
    // The images are the full 320 x 180, half of it (160 x 90) and three quarters (240 x 135).
    // Going from 2 to 0 to 1 makes each level differ from the one before, so a setting kept from
    // the previous level shows up as a mismatch.
    const Case cases[] = {
        {2, 4, {320, 180}, 4, false, true, true, 4},
        {0, 2, {160, 90}, 1, true, false, false, 1},
        {1, 3, {240, 135}, 1, false, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        QualitySettings::SetQualityLevel(c.level);
        // The recorder lives through all the cases, so its lists are emptied before each frame;
        // otherwise the size checks would count earlier levels too.
        rec.items.clear();
        rec.images.clear();
        sys.Render(world);
        ASSERT_EQ(rec.items.size(), 1u);
        EXPECT_EQ(rec.items[0].lightCount, c.lights);
        // The closest light stands at x = 1. They were created in order of distance, so this alone
        // does not tell sorting from creation order.
        EXPECT_FLOAT_EQ(rec.items[0].lights[0].position.x, 1.0f) << "nearest first";
        ASSERT_EQ(rec.images.size(), 1u);
        EXPECT_EQ(glm::ivec2(rec.images[0].w, rec.images[0].h), c.image);
        EXPECT_EQ(rec.images[0].samples, c.samples);
        EXPECT_EQ(rec.stats().blits, 1) << "the 3D image is stretched over the screen once";
        EXPECT_EQ(overlayScreen, glm::ivec2(320, 180));
        EXPECT_EQ(rec.camera.fogPerVertex, c.fogPerVertex);
        EXPECT_EQ(rec.camera.specular, c.specular);
        EXPECT_EQ(rec.filtering, (TextureFiltering{c.trilinear, c.anisotropy}));
    }

    // Headless counting draws cameras straight to the screen whatever the level.
    QualitySettings::SetQualityLevel(0);
    // Stepping the world draws through the fixture's plain backend, not the recorder. Level 0
    // would call for a half-size image, and the zero blits show that none was used.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(backend.stats().blits, 0);
    EXPECT_EQ(backend.stats().drawCalls, 1);
    QualitySettings::SetQualityLevel(1);
    (void)r;
}

TEST(RenderQuality, ThreeOrderedLevelsClampedStartingAtMedio) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Bajo", "Medio", "Alto"}));
    // Read before this test sets anything, so within a shared process it holds only if earlier
    // tests put the level back to 1.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // Out of range values land on the nearest end: 7 becomes 2 and -3 becomes 0.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(1);
}

TEST(RenderMaterial, FoundByShaderNameWithDefaultsAndPropertiesRoundTrip) {
    ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
    Shader* standard = Shader::Find("Standard");
    ASSERT_FALSE(standard->isErrorShader());
    // A second lookup gives the same object, so shaders can be compared by pointer.
    EXPECT_EQ(Shader::Find("Standard"), standard);
    Material m(standard);
    EXPECT_EQ(m.color(), glm::vec4(1.0f));  // the shader's default
    m.SetFloat("_OffsetNoiseY", 0.25f);
    m.SetColor("_ScanLinesColor", {0.1f, 0.2f, 0.3f, 0.4f});
    Texture2D noise(2, 2);
    m.SetTexture("_SecondaryTex", &noise);
    EXPECT_FLOAT_EQ(m.GetFloat("_OffsetNoiseY"), 0.25f);
    EXPECT_EQ(m.GetColor("_ScanLinesColor"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetTexture("_SecondaryTex"), &noise);
    // Reading a property that was never set gives zero instead of failing.
    EXPECT_FLOAT_EQ(m.GetFloat("missing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_OffsetNoiseY"), nullptr);  // a float read as a texture

    // Changing the shader keeps the values already set.
    m.setShader(Shader::Find("Unlit/Color"));
    EXPECT_FLOAT_EQ(m.GetFloat("_OffsetNoiseY"), 0.25f);
    // A copy is independent.
    Material copy = m;
    copy.SetFloat("_OffsetNoiseY", 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_OffsetNoiseY"), 0.25f);
    // A copy takes the values but gets an id of its own, so the two can still be told apart.
    EXPECT_NE(copy.InstanceId(), m.InstanceId());
}

TEST(RenderMaterial, UnknownShaderFallsBackToTheErrorShaderWithOneConsoleLine) {
    // Must exist before the first lookup, since it can only hold lines logged while it is alive.
    LogCapture log;
    Shader* s = Shader::Find("Hidden/NoSuchShader");
    // Repeats the lookup on purpose: it must add no second line, so the count below stays at one.
    Shader::Find("Hidden/NoSuchShader");
    EXPECT_TRUE(s->isErrorShader());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Hidden/NoSuchShader"));
    // A null shader is replaced by the error shader, so shader() can be used on such a material
    // without a null check.
    EXPECT_TRUE(Material(nullptr).shader()->isErrorShader());
}

TEST(RenderMaterial, DescriptionFilesAreCheckedBeforeAnythingChanges) {
    ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
    Material m;
    std::string error;
    ASSERT_TRUE(m.LoadJson(nlohmann::json::parse(R"({"shader": "Standard", "properties": {"_Color": [1, 0, 0],
        "_Glossiness": 0.1, "_MainTex": "white"}})"),
                           &error))
        << error;
    EXPECT_EQ(m.shader(), Shader::Find("Standard"));
    EXPECT_EQ(m.color(), glm::vec4(1, 0, 0, 1));  // three numbers: alpha 1
    EXPECT_EQ(m.mainTexture(), Texture2D::White());

    // The expected text is a fragment of the error message; for a bad property it is the path to
    // it, such as properties._Color.
    struct Case {
        const char* json;
        const char* expected;
    };
    for (Case c : {Case{R"([1, 2])", "expected"}, Case{R"({"properties": {}})", "shader"},
                   Case{R"({"shader": "Standard", "properties": {"_Color": [1]}})", "properties._Color"},
                   Case{R"({"shader": "Standard", "properties": {"_MainTex": "no_such_picture"}})",
                        "properties._MainTex"},
                   Case{R"({"shader": "Standard", "properties": {"_X": true}})", "properties._X"}}) {
        // Emptied so that the message of the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(m.LoadJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " -> " << error;
        // The red set by the good description must survive each failed load, including those whose
        // shader name is valid and only a property is wrong.
        EXPECT_EQ(m.color(), glm::vec4(1, 0, 0, 1)) << "unchanged after " << c.json;
    }
}

TEST(RenderMaterial, SceneFieldsNameMaterialsTexturesAndMeshes) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("noche-render-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir / "materials");
    fs::create_directories(dir / "textures");
    // The temporary folder becomes the assets root, and its materials still name real shaders, so
    // the shaders folder is linked in.
    fs::create_directory_symlink(fs::path(NOCHE_ASSETS_DIR) / "shaders", dir / "shaders");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before anything reads it.
    std::ofstream(dir / "materials" / "RenderTestRojo.json")
        << R"({"shader": "Unlit/Color", "properties": {"_Color": [1, 0, 0, 1]}})";
    // Cut off after the key, so this is not valid JSON and loading it has to fail.
    std::ofstream(dir / "materials" / "RenderTestRoto.json") << R"({"shader": )";
    Texture2D pic(3, 2, {0, 1, 0, 1});
    auto png = pic.EncodeToPNG();
    std::ofstream(dir / "textures" / "RenderTestVerde.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ASSERT_TRUE(RenderAssets::Configure(dir));

    auto* rojo = dynamic_cast<Material*>(Assets::Get("Material", "RenderTestRojo"));
    ASSERT_NE(rojo, nullptr);
    EXPECT_EQ(rojo->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Assets::Get("Material", "RenderTestRojo"), rojo);  // shared
    {
        LogCapture log;
        std::string error;
        EXPECT_EQ(Assets::Get("Material", "RenderTestRoto", &error), nullptr);
        EXPECT_TRUE(log.Contains("RenderTestRoto"));
        // With the parent step resolved, this path would lead to a file that exists, so null means
        // the name itself was refused.
        EXPECT_EQ(Assets::Get("Material", "../materials/RenderTestRojo"), nullptr);
    }
    auto* verde = dynamic_cast<Texture2D*>(Assets::Get("Texture2D", "RenderTestVerde"));
    ASSERT_NE(verde, nullptr);
    EXPECT_EQ(verde->width(), 3);
    // The last column and last row of the 3 x 2 picture, so the whole of it was decoded.
    EXPECT_EQ(verde->GetPixel(2, 1), glm::vec4(0, 1, 0, 1));
    auto* sphere = dynamic_cast<Mesh*>(Assets::Get("Mesh", "Sphere"));
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(Assets::Get("Mesh", "Teapot"), nullptr);

    // A renderer's fields as a scene file writes them.
    World world;
    auto* r = world.CreateGameObject("r")->AddComponent<MeshRenderer>();
    const noche::pruebas::SoloAssets refs;
    const ClassInfo& info = MeshRenderer::StaticClassInfo();
    // The field's apply returns an empty string on success and the error text otherwise.
    EXPECT_EQ(info.FindField("mesh")->apply(*r, "Sphere", refs), "");
    EXPECT_EQ(
        info.FindField("materials")->apply(*r, nlohmann::json::parse(R"(["RenderTestRojo", null])"), refs),
        "");
    EXPECT_EQ(
        info.FindField("lightmapScaleOffset")->apply(*r, nlohmann::json::parse("[0.5, 0.5, 0, 0.5]"), refs),
        "");
    EXPECT_EQ(r->mesh, sphere);
    // The null entry keeps its place in the list, so the materials after one would not shift to
    // another slot.
    EXPECT_EQ(r->materials, (std::vector<Material*>{rojo, nullptr}));
    EXPECT_NE(info.FindField("materials")->apply(*r, nlohmann::json::parse(R"(["Nada"])"), refs), "");

    // Removes the link to the shaders without following it, so the real folder is left untouched.
    fs::remove_all(dir);
    // The temporary root is gone, so later tests in this process need the real one back.
    ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
}

TEST(RenderMaterial, RendererMaterialIsItsOwnCopy) {
    // Each test runs in a process of its own under ctest: the shader table must be read here too.
    ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
    World world;
    Material shared(Shader::Find("Standard"));
    auto* a = world.CreateGameObject("a")->AddComponent<MeshRenderer>();
    auto* b = world.CreateGameObject("b")->AddComponent<MeshRenderer>();
    a->materials = {&shared};
    b->materials = {&shared};
    // The first call to material() makes a copy for this renderer and later calls return the same
    // one; sharedMaterial() gives the one assigned, without copying.
    Material* own = a->material();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(a->material(), own);  // made once
    own->setColor({0, 0, 1, 1});
    EXPECT_EQ(shared.color(), glm::vec4(1.0f));
    EXPECT_EQ(b->sharedMaterial(), &shared);
}

TEST(RenderMesh, PrimitivesHangTogetherAndFaceOutwards) {
    for (const char* name : {"Cube", "Plane", "Quad", "Sphere", "Capsule", "Cylinder"}) {
        Mesh m;
        ASSERT_TRUE(Mesh::MakePrimitive(name, m)) << name;
        EXPECT_EQ(m.Validate(), "") << name;
        // Without triangles the winding loop below would pass while checking nothing.
        ASSERT_GT(m.triangleCount(), 0u) << name;
        // Every triangle's winding agrees with its vertex normals.
        const auto& idx = m.submeshes[0];
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            glm::vec3 a = m.positions[idx[i]], b = m.positions[idx[i + 1]], c = m.positions[idx[i + 2]];
            // The cross product points to the side from which a, b, c run in the primitives'
            // winding order; its length shrinks to nothing as the triangle does.
            glm::vec3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-8f) continue;  // the poles' degenerate slivers
            // The sum is left unnormalised because only the sign of the dot product matters.
            glm::vec3 n = m.normals[idx[i]] + m.normals[idx[i + 1]] + m.normals[idx[i + 2]];
            ASSERT_GT(glm::dot(face, n), 0.0f) << name << " triangle " << i / 3;
        }
    }
    Mesh broken = Mesh::Cube();
    // Three indices are added so that the list still divides into triangles and the fault left to
    // report is index 999, past the last vertex.
    broken.submeshes[0].push_back(999);
    broken.submeshes[0].push_back(0);
    broken.submeshes[0].push_back(1);
    EXPECT_NE(broken.Validate().find("999"), std::string::npos);
}

TEST(RenderMesh, SkinnedPaletteFollowsBones) {
    World world;
    Mesh m = Mesh::Quad();
    m.boneWeights.assign(m.vertexCount(), glm::vec4(1, 0, 0, 0));
    m.boneIndices.assign(m.vertexCount(), glm::ivec4(0));
    // One bind pose per bone gives a palette of two entries. As identities they add nothing, so
    // each entry is simply the matrix of its bone.
    m.bindposes = {glm::mat4(1.0f), glm::mat4(1.0f)};
    m.boneIndices[0] = glm::ivec4(1, 0, 0, 0);
    ASSERT_EQ(m.Validate(), "");
    auto* r = world.CreateGameObject("body")->AddComponent<SkinnedMeshRenderer>();
    GameObject* bone = world.CreateGameObject("bone");
    bone->transform().setPosition({0, 2, 0});
    r->mesh = &m;
    r->bones = {&bone->transform()};  // the second bone is missing: it stays at the renderer
    const auto& palette = r->UpdatePalette();
    ASSERT_EQ(palette.size(), 2u);
    // glm stores matrices by column, so column 3 holds the translation.
    EXPECT_EQ(glm::vec3(palette[0][3]), glm::vec3(0, 2, 0));
    EXPECT_EQ(glm::vec3(palette[1][3]), glm::vec3(0, 0, 0));
}

TEST(RenderMesh, SkinnedRendererBindsItsBonesByTheMeshsJointNames) {
    World world;
    Mesh m = Mesh::Quad();
    m.boneWeights.assign(m.vertexCount(), glm::vec4(1, 0, 0, 0));
    m.boneIndices.assign(m.vertexCount(), glm::ivec4(0));
    m.bindposes = {glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)};
    // The child Codo comes before its parent Hombro, so binding in the order of the hierarchy
    // instead of by name would swap the two.
    m.boneNames = {"Codo", "Hombro", "Nadie"};
    GameObject* raiz = world.CreateGameObject("Raiz");
    GameObject* hombro = world.CreateGameObject("Hombro");
    GameObject* codo = world.CreateGameObject("Codo");
    hombro->transform().SetParent(&raiz->transform(), false);
    codo->transform().SetParent(&hombro->transform(), false);
    codo->transform().setLocalPosition({0, 1, 0});
    GameObject* piel = world.CreateGameObject("Piel");
    // Switched off before the component is added, so Awake waits until the mesh and its joint
    // names are in place.
    piel->SetActive(false);
    piel->transform().SetParent(&raiz->transform(), false);
    auto* r = piel->AddComponent<SkinnedMeshRenderer>();
    r->mesh = &m;
    LogCapture log;
    piel->SetActive(true);  // Awake binds them, in the mesh's order, found at any depth
    ASSERT_EQ(r->bones.size(), 3u);
    EXPECT_EQ(r->bones[0], &codo->transform());
    EXPECT_EQ(r->bones[1], &hombro->transform());
    EXPECT_EQ(r->bones[2], nullptr);
    EXPECT_TRUE(log.Contains("no bone \"Nadie\" under 'Raiz'"));
    // The one missing stays with the renderer.
    const auto& palette = r->UpdatePalette();
    ASSERT_EQ(palette.size(), 3u);
    // Codo sits 1 up from Hombro, which is at the origin like Raiz, so its world position is (0,
    // 1, 0).
    EXPECT_EQ(glm::vec3(palette[0][3]), glm::vec3(0, 1, 0));
    EXPECT_EQ(palette[2], piel->transform().localToWorldMatrix());
}

TEST_F(RenderNullTest, LightmapTableIndexesTexturesPerRenderer) {
    // Draw keeps the item and does not pass it on, so this recorder's own draw count stays
    // untouched; the test reads only the items.
    struct Recorder final : NullRenderer {
        std::vector<DrawItem> items;
        void Draw(const DrawItem& item) override { items.push_back(item); }
    } rec;
    RenderSystem sys(rec);
    Texture2D mapA(4, 4), mapB(4, 4);
    sys.settings().lightmaps = {{&mapA, nullptr}, {&mapB, nullptr}};
    MeshRenderer* r = AddCube("a", {0, 0, 0});
    // Index 1 picks the second entry of the table, mapB. Each entry is a pair of textures, and the
    // second of the pair is left null here.
    r->lightmapIndex = 1;
    r->lightmapScaleOffset = {0.5f, 0.5f, 0.25f, 0};
    AddCube("b", {1, 0, 0})->lightmapIndex = 7;  // past the table: no baked light
    sys.Render(world);
    ASSERT_EQ(rec.items.size(), 2u);
    // Looks for the item by its light map, so the test does not depend on the order in which the
    // two cubes are drawn.
    for (const DrawItem& item : rec.items) {
        if (item.mesh && item.lightmap) {
            EXPECT_EQ(item.lightmap, &mapB);
            EXPECT_EQ(item.lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0.25f, 0));
        }
    }
    // The checks in the loop run only on items with a light map; this count makes sure there was
    // exactly one.
    EXPECT_EQ(std::count_if(rec.items.begin(), rec.items.end(), [](const DrawItem& i) { return i.lightmap; }),
              1);
}

TEST_F(RenderNullTest, ScreenshotOfAHeadlessFrameIsAPictureOfTheClearColour) {
    camera->backgroundColor = {1, 0, 0, 1};
    world.Step(1.0f / 60.0f);
    auto path =
        std::filesystem::temp_directory_path() / ("noche-null-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(render.Screenshot(path, &error)) << error;
    Texture2D back;
    ASSERT_TRUE(back.LoadFile(path, &error)) << error;
    EXPECT_EQ(back.width(), 320);
    EXPECT_EQ(back.height(), 180);
    // Nothing else is in the world, so any pixel shows the background. Channels of 0 and 1 pass
    // through 8-bit PNG without rounding, which allows an exact comparison.
    EXPECT_EQ(back.GetPixel(10, 10), glm::vec4(1, 0, 0, 1));
    std::filesystem::remove(path);
}

// The interface layer may change while it draws: an overlay that takes itself and the next one away
// still finishes, the one taken away does not draw, and one added meanwhile draws from the next frame.
TEST_F(RenderNullTest, OverlaysComeAndGoWhileTheyDraw) {
    std::vector<std::string> drawn;
    // Both ids are declared before the overlays because the callback captures them by reference:
    // it reads the values assigned after AddOverlay has returned.
    int second = 0;
    int first = 0;
    first = render.AddOverlay([&](Renderer&, glm::ivec2) {
        drawn.push_back("first");
        render.RemoveOverlay(first);
        render.RemoveOverlay(second);
        // This overlay runs after the callback that added it has returned. It refers to the list
        // in the test body, which is still alive then.
        render.AddOverlay([&](Renderer&, glm::ivec2) { drawn.push_back("added"); });
    });
    second = render.AddOverlay([&](Renderer&, glm::ivec2) { drawn.push_back("second"); });
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(drawn, std::vector<std::string>{"first"});
    drawn.clear();
    world.Step(1.0f / 60.0f);
    // One entry only: the first overlay is gone, so it neither draws nor adds another.
    EXPECT_EQ(drawn, std::vector<std::string>{"added"});
}
