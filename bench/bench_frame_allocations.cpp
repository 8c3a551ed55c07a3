// Heap allocations a steady frame of the house makes from C++ code (every operator new in the process,
// so the engine and the game; the GL driver allocates with malloc and is not counted), drawn by the GL
// backend offscreen and by the null backend. The difference between the two is what drawing for real
// costs in allocations; the counters report both per frame, and the bytes a GL frame sends to the GPU.
#include <benchmark/benchmark.h>

#include <string>

#include "LaCasa.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "memoria/ContadorDePedidos.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSteadyFrames = 120;

// Loads the house on `backend`, lets it settle until the eyes are open and the on-screen controls show,
// then counts over a steady stretch.
void CountFrames(benchmark::State& state, engine::Renderer& backend) {
    noche::banco::LaCasa casa(backend);
    if (!casa.ok || !casa.Cargar()) {
        state.SkipWithError(("the house does not load: " + casa.message).c_str());
        return;
    }
    casa.Pasar(8.0f, kFrame);
    double perFrame = 0;
    std::int64_t uploaded = 0;
    for (auto _ : state) {
        const long long before = static_cast<long long>(pedidos::Cuenta());
        for (int i = 0; i < kSteadyFrames; ++i) {
            casa.world.Step(kFrame);
            uploaded += backend.stats().uploadBytes;
        }
        perFrame = static_cast<double>(static_cast<long long>(pedidos::Cuenta()) - before) / kSteadyFrames;
    }
    state.counters["allocs_per_frame"] = perFrame;
    // What reaches the GPU each frame once the house stands still (GL only; the null backend sends nothing).
    state.counters["upload_bytes_per_frame"] = static_cast<double>(uploaded) / kSteadyFrames;
}

void BM_HouseFrameAllocationsGL(benchmark::State& state) {
    std::string error;
    auto gl = engine::GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    CountFrames(state, *gl);
}
BENCHMARK(BM_HouseFrameAllocationsGL)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HouseFrameAllocationsNull(benchmark::State& state) {
    engine::NullRenderer backend({1280, 720});
    CountFrames(state, backend);
}
BENCHMARK(BM_HouseFrameAllocationsNull)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
