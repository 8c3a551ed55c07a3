// A frame of "Scene", the house, drawn for real at each quality level: the GL backend at 1280x720
// offscreen (Mesa's software renderer here), with the interface on top, once the house has settled.
// Only the drawing is timed; the world stands still between frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AssetKinds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/EstadoJuego.h"

using namespace engine;

namespace {

struct CasaDibujada {
    explicit CasaDibujada(std::unique_ptr<GLRenderer> backend)
        : gl(std::move(backend)), render(*gl), audio(world, MakeAudioBackend(true)) {
        navigation.setCacheDirectory(std::filesystem::temp_directory_path() / "noche_bench_navcache");
        ConfigureAssetKinds(NOCHE_ASSETS_DIR);
        std::string error;
        ok = files.LoadProject(&error);
        world.scenes().SetSource(&files);
        world.scenes().SetDeterministicLoads(true);
        world.AddSubsystem(&input);
        world.AddSubsystem(&render);
        events.emplace(world);
        ui.emplace(world, render);
        GameObject* g = world.CreateGameObject("EstadoJuego", &world.scenes().persistentScene());
        using D = noche::EstadoJuego::Dificultad;
        g->AddComponent<noche::EstadoJuego>()->EstablecerOpciones(
            D::Dificil, false, noche::EstadoJuego::PisosCrujen(D::Dificil),
            noche::EstadoJuego::ModoFantasma(D::Dificil), std::nullopt);
        ok = ok && world.scenes().LoadSceneNow("Scene", LoadSceneMode::Single, &error);
        message = error;
        // Past the wake-up blink, so the whole room shows.
        for (int i = 0; ok && i < 8 * 60; ++i) world.Step(1.0f / 60.0f);
    }
    ~CasaDibujada() {
        ui.reset();
        events.reset();
        world.RemoveSubsystem(&render);
        world.RemoveSubsystem(&input);
    }

    std::unique_ptr<GLRenderer> gl;
    World world;
    FileSceneSource files{NOCHE_ASSETS_DIR};
    PhysicsWorld physics{world};
    NavigationSystem navigation{world};
    Input input;
    RenderSystem render;
    AudioSystem audio;
    std::optional<EventSystem> events;
    std::optional<UiRenderer> ui;
    bool ok = false;
    std::string message;
};

void BM_CasaCuadroPorCalidad(benchmark::State& state) {
    std::string error;
    auto gl = GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    const int level = static_cast<int>(state.range(0));
    QualitySettings::SetQualityLevel(level);
    CasaDibujada casa(std::move(gl));
    if (!casa.ok) {
        state.SkipWithError(casa.message.c_str());
        return;
    }
    casa.render.Render(casa.world);  // the level's images are made once, outside the timing
    casa.gl->Finish();
    for (auto _ : state) {
        casa.render.Render(casa.world);
        casa.gl->Finish();
    }
    const QualityLevel& q = QualitySettings::current();
    state.counters["draws"] = casa.gl->stats().drawCalls;
    state.counters["scale"] = q.resolutionScale;
    state.counters["msaa"] = std::min(q.msaaSamples, casa.gl->maxSamples());
    state.SetLabel(q.name);
    QualitySettings::SetQualityLevel(1);
}
BENCHMARK(BM_CasaCuadroPorCalidad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
