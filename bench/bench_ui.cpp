// The in-game HUD each frame: about forty widgets (the stick and its knob, the look pad, eight buttons
// with labels, the hour and a few more labels) laid out, gathered and drawn through the null backend,
// the hour label changing every frame; and the event system's frame with two fingers held.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// Builds the widgets under one canvas. The pointers kept here lead into the world given to the
// constructor, so they are good only while it lives.
struct Hud {
    explicit Hud(World& world) {
        RenderAssets::Configure(NOCHE_ASSETS_DIR);
        ConfigureUiAssets(NOCHE_ASSETS_DIR);
        canvas = world.CreateGameObject("HUD");
        canvas->AddComponent<Canvas>();
        auto widget = [&](const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size) {
            GameObject* g = world.CreateGameObject(name);
            g->transform().SetParent(&parent->transform(), false);
            auto* r = g->AddComponent<RectTransform>();
            // Both anchors on one point leave sizeDelta as the full size and anchoredPosition as
            // the offset from that point.
            r->anchorMin = r->anchorMax = anchor;
            r->anchoredPosition = pos;
            r->sizeDelta = size;
            return g;
        };
        auto label = [&](GameObject* parent, const char* words, int size) {
            GameObject* g = widget("Texto", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
            auto* r = g->GetComponent<RectTransform>();
            // Moves the anchors out to the parent's corners; with sizeDelta at zero the label then
            // covers the parent exactly.
            r->anchorMin = {0, 0};
            r->anchorMax = {1, 1};
            auto* t = g->AddComponent<Text>();
            t->text = words;
            t->fontSize = size;
            t->alignment = TextAnchor::MiddleCenter;
            // Keeps the label from taking the touches meant for the button beneath it.
            t->raycastTarget = false;
            return t;
        };
        GameObject* stick = widget("Joystick", canvas, {0, 0}, {220, 220}, {260, 260});
        stick->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
        stick->AddComponent<CanvasGroup>()->alpha = 0.5f;
        widget("Stick", stick, {0.5f, 0.5f}, {0, 0}, {110, 110})->AddComponent<Image>();
        GameObject* pad = widget("Lookpad", canvas, {0.75f, 0.5f}, {0, 0}, {640, 720});
        pad->AddComponent<Image>();
        // Alpha 0 hides the pad without disabling its object, so it remains part of the HUD.
        pad->AddComponent<CanvasGroup>()->alpha = 0.0f;
        const char* buttons[] = {"Correr",   "Saltar", "Agacharse", "Disparar",
                                 "Recargar", "Soltar", "Mano",      "Pausa"};
        for (int i = 0; i < 8; ++i) {
            // Two rows of four from the bottom right corner, growing leftwards and upwards: i = 5
            // is column 1 of row 1, at (-250, 230).
            GameObject* b = widget(
                buttons[i], canvas, {1, 0},
                {-120.0f - 130.0f * static_cast<float>(i % 4), 100.0f + 130.0f * static_cast<float>(i / 4)},
                {110, 110});
            b->AddComponent<Image>()->color = {1, 1, 1, 0.6f};
            b->AddComponent<Button>();
            label(b, buttons[i], 18);
        }
        GameObject* top = widget("Arriba", canvas, {0.5f, 1}, {0, -40}, {600, 60});
        hour = label(top, "12:00 AM", 40);
        for (int i = 0; i < 12; ++i) {
            // Steps of 30 for strips 28 high leave a gap of 2; the twelfth sits at y = -370.
            GameObject* g =
                widget("Aviso", canvas, {0, 1}, {160, -40.0f - 30.0f * static_cast<float>(i)}, {300, 28});
            g->AddComponent<Image>()->color = {0, 0, 0, 0.3f};
            label(g, "Llave del sótano", 16);
        }
    }
    GameObject* canvas = nullptr;
    Text* hour = nullptr;
};

void BM_HudLayoutAndDrawNull(benchmark::State& state) {
    NullRenderer backend({1920, 1080});
    RenderSystem render(backend);
    World world;
    // Takes both the world and the render system, so it is declared after them and destroyed
    // before them. The loop makes no call to it: the HUD is drawn from within render.Render.
    UiRenderer ui(world, render);
    Hud hud(world);
    int minute = 0;
    for (auto _ : state) {
        // Runs from 12:10 to 12:59 and starts over after 50 frames. The text differs from the
        // previous frame's each time but keeps its length, so the work per frame stays even.
        hud.hour->text = "12:" + std::to_string(10 + (minute++ % 50)) + " AM";
        render.Render(world);
        benchmark::DoNotOptimize(backend.stats().drawCalls);
    }
    state.counters["quads"] = static_cast<double>(ui.drawList().quadCount());
    state.counters["draws"] = backend.stats().drawCalls;
}
BENCHMARK(BM_HudLayoutAndDrawNull)->Unit(benchmark::kMicrosecond);

void BM_HudEventsTwoFingers(benchmark::State& state) {
    World world;
    Input input;
    input.setScreenSize({1920, 1080});
    world.AddSubsystem(&input);
    EventSystem events(world);
    Hud hud(world);
    input.TouchDown(1, {330, 330});
    input.TouchDown(2, {1500, 600});
    // Handles the two presses before the timing starts, so the loop measures fingers that are held
    // and moving. Input goes first so that the event system sees this frame's touches.
    input.EarlyUpdate(world);
    events.EarlyUpdate(world);
    float x = 0.0f;
    for (auto _ : state) {
        // Climbs to 101 and then drops to 0, so both fingers move on every pass and stay on the
        // screen.
        x = x > 100.0f ? 0.0f : x + 1.0f;
        input.TouchMove(1, {330 + x, 330});
        input.TouchMove(2, {1500 - x, 600});
        input.EarlyUpdate(world);
        events.EarlyUpdate(world);
    }
    benchmark::DoNotOptimize(events.RoutedObject(1));
    // input is destroyed before world, which was declared earlier, so it must be taken out while
    // it still exists.
    world.RemoveSubsystem(&input);
}
BENCHMARK(BM_HudEventsTwoFingers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
