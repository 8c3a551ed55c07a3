// Loading "Scene", the house, as the game does when a night starts: the file read and checked, every
// object built and woken, the physics bodies made, and the navigation mesh either read from its cache
// (its second load on a machine) or baked (the first, or a changed house). Each load is on a fresh world.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "LaCasa.h"
#include "engine/physics/Collider.h"
#include "engine/render/backends/NullRenderer.h"

namespace {

struct ConDibujoNulo {
    engine::NullRenderer backend{{1280, 720}};
};

struct Casa : ConDibujoNulo, noche::banco::LaCasa {
    explicit Casa(const std::filesystem::path& cache, bool conCache) : LaCasa(backend) {
        navigation.setCacheDirectory(cache);
        navigation.useCache = conCache;
    }
};

void CargarLaCasa(benchmark::State& state, bool conCache) {
    // A cache of this run's own, filled by one load before the clock starts.
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("noche_bench_carga_" + std::to_string(::getpid()));
    {
        Casa primera(cache, true);
        if (!primera.ok || !primera.Cargar()) {
            state.SkipWithError(primera.message.c_str());
            return;
        }
    }
    std::size_t colliders = 0;
    bool desdeCache = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto casa = std::make_unique<Casa>(cache, conCache);
        state.ResumeTiming();
        if (!casa->Cargar()) {
            state.SkipWithError(casa->message.c_str());
            break;
        }
        state.PauseTiming();
        colliders = casa->world.FindObjectsOfType<engine::Collider>(true).size();
        desdeCache = desdeCache &&
                     casa->navigation.lastBakeSource() == engine::NavigationSystem::BakeSource::Cache;
        casa.reset();
        state.ResumeTiming();
    }
    if (conCache && !desdeCache) state.SkipWithError("the navigation mesh was baked, not read from its cache");
    state.counters["colliders"] = static_cast<double>(colliders);
    std::error_code ec;
    std::filesystem::remove_all(cache, ec);
}

void BM_CargaCasaConCache(benchmark::State& state) {
    CargarLaCasa(state, true);
}
BENCHMARK(BM_CargaCasaConCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CargaCasaSinCache(benchmark::State& state) {
    CargarLaCasa(state, false);
}
BENCHMARK(BM_CargaCasaSinCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
