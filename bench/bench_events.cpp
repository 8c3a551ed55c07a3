// Cost of a game event: emitted with nobody listening (every headless run without a log), and with the
// event log's subscriber writing to a closed log. `allocs` counts heap allocations per emit.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RegistroDeEventos.h"
#include "engine/core/World.h"
#include "game/Eventos.h"

namespace {
std::atomic<long> g_allocs{0};
}  // namespace

// The counting allocator hands out malloc's memory, so free is its match; GCC cannot see that once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void Medir(benchmark::State& state, engine::World& world) {
    const long antes = g_allocs.load();
    int cuenta = 0;
    for (auto _ : state) {
        world.events().Emit(noche::TrabaLiberada{"CandadoRojo", ++cuenta, 5});
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocs.load() - antes), benchmark::Counter::kAvgIterations);
}

void BM_EmitNobodyListens(benchmark::State& state) {
    engine::World world;
    Medir(state, world);
}
BENCHMARK(BM_EmitNobodyListens);

void BM_EmitToTheClosedLog(benchmark::State& state) {
    engine::World world;
    noche::RegistrarEventos(world);
    Medir(state, world);
}
BENCHMARK(BM_EmitToTheClosedLog);

}  // namespace

BENCHMARK_MAIN();
