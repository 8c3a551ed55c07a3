// Real pictures without a display: an offscreen GL context (Mesa's software renderer on these machines).
// Skipped, with the reason, where no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include <unistd.h>

#include <nlohmann/json.hpp>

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
#include "engine/render/backends/GLRenderer.h"

using namespace engine;

namespace {

constexpr glm::vec4 kClear{0.1f, 0.1f, 0.15f, 1.0f};

struct RenderGLTest : ::testing::Test {
    static void SetUpTestSuite() {
        RenderAssets::Configure(NOCHE_ASSETS_DIR);
        gl = GLRenderer::Create({.size = {256, 144}, .offscreen = true}, &whyNot).release();
    }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no offscreen GL context: " << whyNot;
        gl->SetScreenSize({256, 144});
        render = std::make_unique<RenderSystem>(*gl);
        world.AddSubsystem(render.get());
        camera = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = kClear;
        camera->transform().setPosition({0, 0, -3});
        auto* sun = world.CreateGameObject("Sol")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->transform().setEulerAngles({30, 20, 0});
    }
    void TearDown() override {
        if (render) world.RemoveSubsystem(render.get());
    }
    MeshRenderer* AddCube(glm::vec3 at, Material* m) {
        auto* r = world.CreateGameObject("cube")->AddComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->transform().setEulerAngles({20, 35, 0});
        r->mesh = &cube;
        r->materials = {m};
        return r;
    }
    // The sun out, no ambient light, a black sky, and a wide matt white wall 2 m ahead in `lit`: what lights
    // it is the test's own lamp.
    void ParedALaOscuridad(Material& lit) {
        world.Find("Sol")->GetComponent<Light>()->intensity = 0;
        render->settings().ambientLight = {0, 0, 0, 1};
        camera->backgroundColor = {0, 0, 0, 1};
        lit.setColor({1, 1, 1, 1});
        lit.SetFloat("_Glossiness", 0);
        MeshRenderer* wall = AddCube({0, 0, 2}, &lit);
        wall->transform().setEulerAngles({0, 0, 0});
        wall->transform().setLocalScale({10, 10, 0.1f});
    }

    Texture2D Frame() {
        world.Step(1.0f / 60.0f);
        Texture2D shot;
        std::string error;
        EXPECT_TRUE(render->CaptureScreen(shot, &error)) << error;
        return shot;
    }
    static bool Near(glm::vec4 a, glm::vec4 b, float tol = 0.02f) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(tol)));
    }

    static inline GLRenderer* gl = nullptr;
    static inline std::string whyNot;
    Mesh cube = Mesh::Cube();
    std::unique_ptr<RenderSystem> render;
    World world;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(RenderGLTest, LitCubeShowsItsColourNearTheCentre) {
    Material red(Shader::Find("Standard"));
    red.setColor({0.9f, 0.1f, 0.1f, 1});
    AddCube({0, 0, 0}, &red);
    Texture2D shot = Frame();
    ASSERT_EQ(shot.width(), 256);
    ASSERT_EQ(shot.height(), 144);
    EXPECT_TRUE(Near(shot.GetPixel(2, 2), kClear)) << "corner keeps the clear colour";
    glm::vec4 centre = shot.GetPixel(128, 72);
    EXPECT_FALSE(Near(centre, kClear));
    EXPECT_GT(centre.r, 0.2f);
    EXPECT_GT(centre.r, 2.0f * centre.g) << "red dominates";
    EXPECT_GT(centre.r, 2.0f * centre.b);
}

TEST_F(RenderGLTest, FogDarkensDistantObjects) {
    Material white(Shader::Find("Unlit/Color"));
    white.setColor({1, 1, 1, 1});
    AddCube({0, 0, 0}, &white)->transform().setEulerAngles({0, 0, 0});
    render->settings().fog = true;
    render->settings().fogColor = {0, 0, 0, 1};
    render->settings().fogMode = FogMode::Linear;
    render->settings().fogStartDistance = 1;
    render->settings().fogEndDistance = 40;
    // Unlit ignores fog; the lit shader applies it.
    Material lit(Shader::Find("Standard"));
    lit.SetColor("_EmissionColor", {1, 1, 1, 1});
    lit.setColor({0, 0, 0, 1});
    world.objects().back()->GetComponent<MeshRenderer>()->materials = {&lit};
    // Per pixel, and per vertex as the lowest quality works it out.
    for (int level : {2, 0}) {
        SCOPED_TRACE("level " + std::to_string(level));
        QualitySettings::SetQualityLevel(level);
        world.objects().back()->transform().setPosition({0, 0, 0});
        world.objects().back()->transform().setLocalScale(glm::vec3(1));
        float nearLum = Frame().GetPixel(128, 72).r;
        world.objects().back()->transform().setPosition({0, 0, 25});
        world.objects().back()->transform().setLocalScale(glm::vec3(8));
        float farLum = Frame().GetPixel(128, 72).r;
        EXPECT_GT(nearLum, 0.8f);
        EXPECT_LT(farLum, nearLum - 0.3f);
    }
    QualitySettings::SetQualityLevel(1);
}

// A lamp lights the wall in front of it while the wall is within its range, at every quality level, and
// leaves it dark once the range falls short; a relief map changes the shading where the level allows it.
TEST_F(RenderGLTest, ALampLightsOnlyWhatItsRangeReaches) {
    LogCapture log;
    Material lit(Shader::Find("Standard"));
    ParedALaOscuridad(lit);
    auto* lamp = world.CreateGameObject("Lampara")->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->color = {1, 0.8f, 0.6f, 1};
    lamp->transform().setPosition({0, 0, 0.5f});
    struct Case {
        float range;
        bool lit;
    };
    for (int level : {0, 1, 2}) {
        QualitySettings::SetQualityLevel(level);
        for (Case c : {Case{4.0f, true}, Case{1.2f, false}}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", range " + std::to_string(c.range));
            lamp->range = c.range;
            const glm::vec4 centre = Frame().GetPixel(128, 72);
            if (c.lit) {
                EXPECT_GT(centre.r, 0.3f);
                EXPECT_GT(centre.r, centre.b);  // the lamp's own warm colour
            } else {
                EXPECT_LT(centre.r + centre.g + centre.b, 0.02f);
            }
        }
    }
    // Falling off with distance: the wall's middle, right under the lamp, outshines its far edge.
    lamp->range = 4;
    const Texture2D shot = Frame();
    EXPECT_GT(shot.GetPixel(128, 72).r, shot.GetPixel(8, 72).r + 0.1f);

    // A relief map whose normals all lean sideways turns the wall away from the lamp on the levels
    // that read it, and not on the lowest.
    QualitySettings::SetQualityLevel(0);
    const float flatLow = Frame().GetPixel(128, 72).r;
    Texture2D leaning(4, 4, glm::vec4(0.95f, 0.5f, 0.6f, 1));
    leaning.Apply();
    lit.SetTexture("_BumpMap", &leaning);
    lit.SetFloat("_BumpScale", 1);
    EXPECT_NEAR(Frame().GetPixel(128, 72).r, flatLow, 0.05f);
    QualitySettings::SetQualityLevel(2);
    EXPECT_LT(Frame().GetPixel(128, 72).r, shot.GetPixel(128, 72).r - 0.1f);
    QualitySettings::SetQualityLevel(1);
    EXPECT_FALSE(log.Contains("does not build")) << "the lit shader failed on this GL";
}

// Moonlight through a window: a spot with the window's shape lights four panes on the wall, leaves the
// cross of bars between them dark, and ends at a square edge.
TEST_F(RenderGLTest, AWindowSpotLightsFourPanesSplitByBars) {
    Material lit(Shader::Find("Standard"));
    ParedALaOscuridad(lit);
    auto* moon = world.CreateGameObject("Ventana")->AddComponent<Light>();
    moon->type = LightType::Spot;
    moon->spotAngle = 90;
    moon->range = 8;
    moon->windowCookie = true;
    moon->transform().setPosition({0, 0, 0.5f});
    QualitySettings::SetQualityLevel(2);
    // The camera sees about 25 pixels to a unit on the wall; the window spans about a unit each way.
    const Texture2D shot = Frame();
    const float pane = shot.GetPixel(141, 59).r, otherPane = shot.GetPixel(115, 85).r;
    EXPECT_GT(pane, 0.2f);
    EXPECT_GT(otherPane, 0.2f);
    EXPECT_LT(shot.GetPixel(128, 72).r, pane * 0.3f);  // where the bars cross
    EXPECT_LT(shot.GetPixel(128, 59).r, pane * 0.3f);  // the upright bar
    EXPECT_LT(shot.GetPixel(170, 72).r, 0.02f);        // beyond the frame
    // Without the window it is a plain round spot, lit in the middle.
    moon->windowCookie = false;
    EXPECT_GT(Frame().GetPixel(128, 72).r, pane * 0.8f);
    QualitySettings::SetQualityLevel(1);
}

// Every level ends in a picture of the whole screen showing the same thing, however small its 3D image.
TEST_F(RenderGLTest, EveryQualityLevelShowsTheSceneOverTheWholeScreen) {
    Material red(Shader::Find("Standard"));
    red.setColor({0.9f, 0.1f, 0.1f, 1});
    AddCube({0, 0, 0}, &red);
    for (int level : {0, 2, 1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        QualitySettings::SetQualityLevel(level);
        Texture2D shot = Frame();
        ASSERT_EQ(glm::ivec2(shot.width(), shot.height()), glm::ivec2(256, 144));
        EXPECT_TRUE(Near(shot.GetPixel(2, 2), kClear)) << "corner keeps the clear colour";
        EXPECT_TRUE(Near(shot.GetPixel(253, 141), kClear));
        glm::vec4 centre = shot.GetPixel(128, 72);
        EXPECT_GT(centre.r, 0.2f);
        EXPECT_GT(centre.r, 2.0f * centre.g);
    }
    QualitySettings::SetQualityLevel(1);
}

// A flat white square on black has only two colours without anti-aliasing; with it, its slanted edges
// are blends of both.
TEST_F(RenderGLTest, AntiAliasedImagesBlendTheEdgesOfWhatTheyShow) {
    if (gl->maxSamples() < 2) GTEST_SKIP() << "this context offers no anti-aliasing";
    Material white(Shader::Find("Unlit/Color"));
    white.setColor({1, 1, 1, 1});
    AddCube({0, 0, 0}, &white)->transform().setEulerAngles({0, 0, 30});
    camera->backgroundColor = {0, 0, 0, 1};
    auto blends = [&](int samples) {
        RenderTexture image(128, 128);
        image.setSamples(samples);
        camera->setTargetTexture(&image);
        world.Step(1.0f / 60.0f);
        gl->SetTarget(&image, glm::ivec4(0));
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        std::string error;
        EXPECT_TRUE(gl->ReadPixels(rgba, size, &error)) << error;
        camera->setTargetTexture(nullptr);
        int n = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) n += rgba[i] > 20 && rgba[i] < 235;
        return n;
    };
    EXPECT_EQ(blends(1), 0);
    EXPECT_GT(blends(4), 40);
}

// One material on a mesh bent by a bone and on a rigid one, in the same frame: the first shows where its
// bone is (its object stays out of view), the second at its object.
TEST_F(RenderGLTest, BonesBendOnlyTheMeshesThatHaveThem) {
    Material red(Shader::Find("Standard"));
    red.setColor({0.9f, 0.1f, 0.1f, 1});
    Mesh bent = Mesh::Cube();
    bent.boneWeights.assign(bent.vertexCount(), glm::vec4(1, 0, 0, 0));
    bent.boneIndices.assign(bent.vertexCount(), glm::ivec4(0));
    bent.bindposes = {glm::mat4(1.0f)};
    auto* skinned = world.CreateGameObject("body")->AddComponent<SkinnedMeshRenderer>();
    skinned->transform().setPosition({0, 50, 0});  // far out of view: only the bone puts it in sight
    skinned->mesh = &bent;
    skinned->materials = {&red};
    GameObject* bone = world.CreateGameObject("bone");
    bone->transform().setPosition({-0.8f, 0, 0});
    skinned->bones = {&bone->transform()};
    AddCube({0.8f, 0, 0}, &red)->transform().setEulerAngles({0, 0, 0});
    Texture2D shot = Frame();
    // The camera 3 m back sees 1 m to a side about 44 pixels from the middle.
    EXPECT_GT(shot.GetPixel(128 - 44, 72).r, 2.0f * shot.GetPixel(128 - 44, 72).g) << "the bent cube, at its bone";
    EXPECT_GT(shot.GetPixel(128 + 44, 72).r, 2.0f * shot.GetPixel(128 + 44, 72).g) << "the rigid cube, at its object";
    EXPECT_TRUE(Near(shot.GetPixel(128, 72), kClear)) << "nothing between them";
}

TEST_F(RenderGLTest, UnknownShaderDrawsMagenta) {
    Material broken(Shader::Find("Hidden/RenderTestMissing"));
    AddCube({0, 0, 0}, &broken);
    EXPECT_TRUE(Near(Frame().GetPixel(128, 72), {1, 0, 1, 1}));
}

// The backend matches a material's properties to the shader's uniforms once; a new value, a whole new
// set of properties read from a description, and another shader each still show on the next frame.
TEST_F(RenderGLTest, AMaterialShowsEachChangeOfValueDescriptionAndShader) {
    Material m(Shader::Find("Unlit/Color"));
    m.setColor({0.9f, 0.1f, 0.1f, 1});
    AddCube({0, 0, 0}, &m);
    EXPECT_TRUE(Near(Frame().GetPixel(128, 72), {0.9f, 0.1f, 0.1f, 1}));
    m.setColor({0.1f, 0.9f, 0.1f, 1});
    EXPECT_TRUE(Near(Frame().GetPixel(128, 72), {0.1f, 0.9f, 0.1f, 1}));
    std::string error;
    ASSERT_TRUE(m.LoadJson(
        nlohmann::json::parse(R"({"shader": "Unlit/Color", "properties": {"_Color": [0.1, 0.1, 0.9, 1]}})"),
        &error))
        << error;
    EXPECT_TRUE(Near(Frame().GetPixel(128, 72), {0.1f, 0.1f, 0.9f, 1}));
    m.setShader(Shader::Find("Unlit/Texture"));
    Texture2D yellow(2, 2, {0.9f, 0.9f, 0.1f, 1});
    m.setMainTexture(&yellow);
    m.setColor({1, 1, 1, 1});
    EXPECT_TRUE(Near(Frame().GetPixel(128, 72), {0.9f, 0.9f, 0.1f, 1}));
}

TEST_F(RenderGLTest, ImageEffectRunsOnTheCameraImage) {
    Material red(Shader::Find("Standard"));
    red.setColor({0.9f, 0.1f, 0.1f, 1});
    AddCube({0, 0, 0}, &red);
    // A pass that paints its destination a flat colour through an unlit material on a full-screen blit.
    Material tint(Shader::Find("Hidden/BlitCopy"));
    bool ran = false;
    camera->AddImageEffect([&](RenderTexture& src, RenderTexture* dst, Renderer& r) {
        ran = true;
        r.Blit(src, dst, &tint);
    });
    Texture2D shot = Frame();
    EXPECT_TRUE(ran);
    EXPECT_GT(shot.GetPixel(128, 72).r, 2.0f * shot.GetPixel(128, 72).g) << "the copy pass keeps the picture";
    EXPECT_TRUE(Near(shot.GetPixel(2, 2), kClear, 0.03f));
}

TEST_F(RenderGLTest, ScreenshotDecodesBackToTheScreenSize) {
    Material red(Shader::Find("Standard"));
    AddCube({0, 0, 0}, &red);
    world.Step(1.0f / 60.0f);
    auto path =
        std::filesystem::temp_directory_path() / ("noche-gl-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(render->Screenshot(path, &error)) << error;
    Texture2D back;
    ASSERT_TRUE(back.LoadFile(path, &error)) << error;
    EXPECT_EQ(back.width(), 256);
    EXPECT_EQ(back.height(), 144);
    Texture2D direct;
    ASSERT_TRUE(render->CaptureScreen(direct));
    // Same orientation as read: the file's top row is the screen's top row.
    EXPECT_EQ(back.GetPixel(128, 72), direct.GetPixel(128, 72));
    EXPECT_EQ(back.GetPixel(3, 140), direct.GetPixel(3, 140));
    std::filesystem::remove(path);
    // An unwritable place fails with a reason and leaves nothing behind.
    EXPECT_FALSE(render->Screenshot("/nonexistent-dir/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

// In a window the screen is the window's own back buffer, which has no depth: a camera that tests depth
// on the screen still hides what lies behind, and what the frame drew reads back until it is shown.
TEST(RenderWindowTest, TheWindowDrawnIntoAsTheScreenStillTestsDepthAndReadsBack) {
    RenderAssets::Configure(NOCHE_ASSETS_DIR);
    // A window of SDL's offscreen driver: a real default framebuffer, with no display.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string whyNot;
    std::unique_ptr<GLRenderer> gl = GLRenderer::Create({.size = {64, 36}, .offscreen = false}, &whyNot);
    if (!gl) GTEST_SKIP() << "no GL window: " << whyNot;
    Material green(Shader::Find("Unlit/Color")), red(Shader::Find("Unlit/Color"));
    green.setColor({0, 1, 0, 1});
    red.setColor({1, 0, 0, 1});
    const Mesh quad = Mesh::Quad();
    auto centre = [&] {
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        std::string error;
        EXPECT_TRUE(gl->ReadPixels(rgba, size, &error)) << error;
        EXPECT_EQ(size, glm::ivec2(64, 36));
        const std::size_t at = (static_cast<std::size_t>(size.y / 2) * static_cast<std::size_t>(size.x) + 32) * 4;
        return rgba.size() > at + 2 ? glm::ivec3(rgba[at], rgba[at + 1], rgba[at + 2]) : glm::ivec3(-1);
    };
    for (bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "a camera testing depth" : "the interface alone");
        gl->BeginFrame();
        gl->SetTarget(nullptr, glm::ivec4(0));
        gl->Clear(true, true, {0, 0, 1, 1});
        CameraData camera;
        camera.depthTest = depth;
        gl->BeginCamera(camera);
        // The near green one first; the red one behind it, drawn after, shows only where depth is not tested.
        DrawItem near;
        near.mesh = &quad;
        near.material = &green;
        near.model = glm::translate(glm::mat4(1.0f), {0, 0, -0.5f}) * glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
        DrawItem far = near;
        far.material = &red;
        far.model[3].z = 0.5f;
        gl->Draw(near);
        gl->Draw(far);
        gl->EndFrame();
        EXPECT_EQ(centre(), depth ? glm::ivec3(0, 255, 0) : glm::ivec3(255, 0, 0));
        gl->Present();
    }
}
