// Cost of dispatching Update to many behaviours, per behaviour per frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    float acc = 0.0f;
    void Update() override { acc += world().time().deltaTime(); }
};

// Behaviours that override nothing must cost nothing per frame.
class Idle : public engine::Behaviour {};

void BM_UpdateDispatch(benchmark::State& state) {
    engine::World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* g = world.CreateGameObject("o");
        g->AddComponent<Ticker>();
        g->AddComponent<Idle>();
    }
    world.Step(1.0f / 60.0f);  // runs Start
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    // Seconds per behaviour update (shown in ns by the reporter's scaling of an inverted rate).
    state.counters["per_update"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
