// The interface drawn for real (offscreen GL); skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// A canvas with a red button labelled in white, on a black screen.
void BuildMenu(World& world) {
    auto* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = world.CreateGameObject("Jugar");
    button->transform().SetParent(&canvas->transform(), false);
    auto* rect = button->AddComponent<RectTransform>();
    rect->sizeDelta = {600, 200};
    button->AddComponent<Image>()->color = {0.8f, 0.1f, 0.1f, 1.0f};
    button->AddComponent<Button>();
    GameObject* label = world.CreateGameObject("Texto");
    label->transform().SetParent(&button->transform(), false);
    auto* text = label->AddComponent<Text>();
    text->text = "¡Jugar ñ!";
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
}

// The same menu drawn by an offscreen GL context of a quarter of the screen; `gl` is null where none can
// be made.
struct MenuEnGL {
    MenuEnGL() {
        RenderAssets::Configure(NOCHE_ASSETS_DIR);
        ConfigureUiAssets(NOCHE_ASSETS_DIR);
        gl = GLRenderer::Create({.size = {320, 180}, .offscreen = true}, &whyNot);
        if (!gl) return;
        render.emplace(*gl);
        world.AddSubsystem(&*render);
        ui.emplace(world, *render);
        BuildMenu(world);
    }
    ~MenuEnGL() {
        if (render) world.RemoveSubsystem(&*render);
    }
    std::string whyNot;
    std::unique_ptr<GLRenderer> gl;
    std::optional<RenderSystem> render;
    World world;
    std::optional<UiRenderer> ui;
};

TEST(UiDrawTest, TheNullBackendCountsOneDrawForTextAndPlainQuads) {
    ConfigureUiAssets(NOCHE_ASSETS_DIR);
    NullRenderer backend({1280, 720});
    RenderSystem render(backend);
    World world;
    world.AddSubsystem(&render);
    UiRenderer ui(world, render);
    BuildMenu(world);
    world.Step(1.0f / 60.0f);
    // The button's plain quad and the label's glyphs share the atlas.
    EXPECT_EQ(backend.stats().drawCalls, 1);
    EXPECT_EQ(ui.drawList().quadCount(), 1u + 8u);  // "¡Jugar ñ!" has eight glyphs
    world.RemoveSubsystem(&render);
}

TEST(UiGLTest, AButtonWithTextShowsOnScreen) {
    MenuEnGL m;
    if (!m.gl) GTEST_SKIP() << "no offscreen GL context: " << m.whyNot;
    World& world = m.world;
    RenderSystem& render = *m.render;
    world.Step(1.0f / 60.0f);
    Texture2D shot;
    std::string error;
    ASSERT_TRUE(render.CaptureScreen(shot, &error)) << error;
    int red = 0, white = 0, black = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const glm::vec4 p = shot.GetPixel(x, y);
            if (p.r > 0.7f && p.g < 0.2f)
                ++red;
            else if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f)
                ++white;
            else if (p.r < 0.05f && p.g < 0.05f && p.b < 0.05f)
                ++black;
        }
    // 600x200 units on a quarter-size screen: 150x50 pixels of button, the label on it, black around.
    EXPECT_GT(red, 150 * 50 / 2);
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 320 * 180 / 2);
}

// The interface's quads stay on the GPU between frames: a frame that looks like the last sends nothing,
// and a change sends the corners it touched and shows.
TEST(UiGLTest, AStillInterfaceUploadsNothingAndAChangeOnlyItsOwnCorners) {
    MenuEnGL m;
    if (!m.gl) GTEST_SKIP() << "no offscreen GL context: " << m.whyNot;
    World& world = m.world;
    RenderSystem& render = *m.render;
    GLRenderer* gl = m.gl.get();
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(gl->stats().uploadBytes, 0);
    EXPECT_EQ(gl->stats().drawCalls, 1);

    world.Find("Canvas/Jugar")->GetComponent<Image>()->color = {0.1f, 0.8f, 0.1f, 1.0f};
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(gl->stats().uploadBytes, static_cast<std::int64_t>(4 * sizeof(QuadVertex)));
    Texture2D shot;
    std::string error;
    ASSERT_TRUE(render.CaptureScreen(shot, &error)) << error;
    const glm::vec4 edge = shot.GetPixel(160 - 70, 90);  // inside the button, left of the label
    EXPECT_GT(edge.g, 0.6f);
    EXPECT_LT(edge.r, 0.3f);
}

}  // namespace
