// "Prueba" as the game runs it: a frame of the test house with its player walking and looking (physics,
// input, the HUD's event system, the camera look) drawn at 1280x720 by the offscreen GL backend and
// waited for; and the HUD alone (layout, gathering and drawing) through the null backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/app/AssetKinds.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

constexpr glm::ivec2 kScreen{1280, 720};

// The game's project and "Prueba" loaded into a world with the runner's subsystems.
struct Prueba {
    explicit Prueba(Renderer& backend) : render(backend) {
        ConfigureAssetKinds(NOCHE_ASSETS_DIR);
        std::string error;
        ok = files.LoadProject(&error);
        input.setScreenSize(kScreen);
        world.scenes().SetSource(&files);
        world.AddSubsystem(&input);
        world.AddSubsystem(&render);
        events.emplace(world);
        ui.emplace(world, render);
        ok = ok && world.scenes().LoadSceneNow("Prueba", LoadSceneMode::Single, &error);
        if (!ok) message = error;
    }
    ~Prueba() {
        ui.reset();
        events.reset();
        world.RemoveSubsystem(&render);
        world.RemoveSubsystem(&input);
    }
    // A thumb on the stick pushing forward and to the right, another dragging the look pad back and forth.
    void Fingers(int frame) {
        const float swing = static_cast<float>(frame % 120 < 60 ? frame % 60 : 60 - frame % 60);
        if (frame == 0) {
            input.TouchDown(1, {190, 180});
            input.TouchDown(2, {900, 400});
        }
        input.TouchMove(1, {230, 240});
        input.TouchMove(2, {900 + 4.0f * swing, 400});
    }

    World world;
    FileSceneSource files{NOCHE_ASSETS_DIR};
    PhysicsWorld physics{world};
    Input input;
    RenderSystem render;
    std::optional<EventSystem> events;
    std::optional<UiRenderer> ui;
    bool ok = false;
    std::string message;
};

void BM_PruebaFrameGL(benchmark::State& state) {
    std::string error;
    auto gl = GLRenderer::Create({.size = kScreen, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    Prueba p(*gl);
    if (!p.ok) {
        state.SkipWithError(p.message.c_str());
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        p.Fingers(frame++);
        p.world.Step(1.0f / 60.0f);
        gl->Finish();  // the frame counts once the GPU (llvmpipe) has drawn it
    }
    state.counters["draws"] = gl->stats().drawCalls;
    state.SetLabel(gl->driverDescription());
}
BENCHMARK(BM_PruebaFrameGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PruebaHudNull(benchmark::State& state) {
    NullRenderer backend(kScreen);
    Prueba p(backend);
    if (!p.ok) {
        state.SkipWithError(p.message.c_str());
        return;
    }
    p.Fingers(0);
    p.world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        p.ui->Draw(backend, kScreen);
        benchmark::DoNotOptimize(p.ui->drawList().quadCount());
    }
    state.counters["quads"] = static_cast<double>(p.ui->drawList().quadCount());
}
BENCHMARK(BM_PruebaHudNull)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
