// A frame of "Scene", the house, drawn for real at each quality level: the GL backend at 1280x720
// offscreen (Mesa's software renderer here), with the interface on top, once the house has settled.
// Only the drawing is timed; the world stands still between frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GLRenderer.h"
#include "LaCasa.h"

using namespace engine;

namespace {

// The house with the GL backend it is drawn by, past the wake-up blink so the whole room shows.
struct CasaDibujada {
    explicit CasaDibujada(std::unique_ptr<GLRenderer> backend) : gl(std::move(backend)), casa(*gl) {
        if (casa.ok && casa.Cargar()) casa.Pasar(8.0f);
    }
    std::unique_ptr<GLRenderer> gl;
    noche::banco::LaCasa casa;
};

void BM_CasaCuadroPorCalidad(benchmark::State& state) {
    std::string error;
    auto gl = GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    const int level = static_cast<int>(state.range(0));
    CasaDibujada dibujo(std::move(gl));
    noche::banco::LaCasa& casa = dibujo.casa;
    if (!casa.ok) {
        state.SkipWithError(casa.message.c_str());
        return;
    }
    // After the house's own first frame, which applies the player's stored level.
    QualitySettings::SetQualityLevel(level);
    casa.render.Render(casa.world);  // the level's images are made once, outside the timing
    dibujo.gl->Finish();
    for (auto _ : state) {
        casa.render.Render(casa.world);
        dibujo.gl->Finish();
    }
    const QualityLevel& q = QualitySettings::current();
    state.counters["draws"] = dibujo.gl->stats().drawCalls;
    state.counters["scale"] = q.resolutionScale;
    state.counters["msaa"] = std::min(q.msaaSamples, dibujo.gl->maxSamples());
    state.SetLabel(q.name);
    QualitySettings::SetQualityLevel(1);
}
BENCHMARK(BM_CasaCuadroPorCalidad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
