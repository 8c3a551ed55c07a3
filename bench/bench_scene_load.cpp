// Cost of loading a large scene file: reading and checking it, building its objects and fields, and
// bringing them alive, on a fresh world each time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/Registry.h"
#include "engine/io/SceneFile.h"

namespace {

class BenchMueble : public engine::Behaviour {
    NOCHE_COMPONENT(BenchMueble)
public:
    float peso = 0.0f;
    int piezas = 0;
    std::string etiqueta;
    glm::vec3 centro{0.0f};
    engine::GameObject* vecino = nullptr;
    void Awake() override { ++awakes; }
    int awakes = 0;
};
// These names are the keys MakeScene writes under "fields", so a rename has to be made in both
// places.
NOCHE_REGISTER(BenchMueble, engine::Field("peso", &BenchMueble::peso),
               engine::Field("piezas", &BenchMueble::piezas),
               engine::Field("etiqueta", &BenchMueble::etiqueta),
               engine::Field("centro", &BenchMueble::centro), engine::Field("vecino", &BenchMueble::vecino))

class BenchEnlace : public engine::Behaviour {
    NOCHE_COMPONENT(BenchEnlace)
public:
    // MakeScene writes this component reference as the id of the object that carries the
    // component, not as the component's own id.
    BenchMueble* mueble = nullptr;
    std::vector<engine::GameObject*> otros;
    std::vector<int> codigos;
    bool activo = false;
};
NOCHE_REGISTER(BenchEnlace, engine::Field("mueble", &BenchEnlace::mueble),
               engine::Field("otros", &BenchEnlace::otros), engine::Field("codigos", &BenchEnlace::codigos),
               engine::Field("activo", &BenchEnlace::activo))

constexpr int kObjects = 5000;

using Json = nlohmann::json;

// Roots of four to twelve objects each, nested up to four deep; every object carries a component with
// fields, every third one a second component with references to objects and components.
Json MakeScene() {
    Json objects = Json::array();
    int made = 0;
    // Objects and BenchMueble components draw from the same counter, so no id occurs twice: object
    // n gets 2n + 1 and its BenchMueble 2n + 2.
    int nextId = 1;
    std::vector<int> furnitureIds;  // objects that carry a BenchMueble
    // A lambda cannot call itself by name, so it is handed itself as self. A parent takes its
    // number before its children, which makes n a depth-first count.
    auto object = [&](auto&& self, int depth) -> Json {
        const int id = nextId++;
        const int n = made++;
        Json o = {{"id", id},
                  {"name", "Objeto " + std::to_string(n)},
                  {"position", {n % 17 * 0.5, depth * 1.0, n % 5 * 2.0}},
                  {"rotation", {0, n % 360, 0}}};
        // The layer and tag named here must be among those BenchAssets writes to layers.json and
        // tags.json.
        if (n % 7 == 0) o["layer"] = "Estatico";
        if (n % 11 == 0) o["tag"] = "Piso";
        if (n % 13 == 0) o["active"] = false;
        Json comps = Json::array();
        Json mueble = {{"type", "BenchMueble"},
                       {"id", nextId++},
                       {"fields",
                        {{"peso", n * 0.25},
                         {"piezas", n % 9},
                         {"etiqueta", "mueble " + std::to_string(n)},
                         {"centro", {1, 2, 3}}}}};
        // Object 0 has nobody to point to and goes without the field. An object's own id joins the
        // list only afterwards, so it never refers to itself.
        if (!furnitureIds.empty())
            mueble["fields"]["vecino"] = furnitureIds[static_cast<std::size_t>(n) % furnitureIds.size()];
        comps.push_back(mueble);
        furnitureIds.push_back(id);
        // First true at n = 3, when the list holds ids 1, 3, 5 and 7: mueble gets entry 4 / 2 = 2,
        // which is id 5, and otros gets 1, 3 and 5.
        if (n % 3 == 0 && furnitureIds.size() > 3) {
            comps.push_back({{"type", "BenchEnlace"},
                             {"fields",
                              {{"mueble", furnitureIds[furnitureIds.size() / 2]},
                               {"otros", {furnitureIds[0], furnitureIds[1], furnitureIds[2]}},
                               {"codigos", {n, n + 1, n + 2, n + 3}},
                               {"activo", true}}}});
        }
        o["components"] = comps;
        const int kids = depth < 3 && made < kObjects ? (n % 3) + 1 : 0;
        Json children = Json::array();
        // The recursive call raises made as well, so the limit is tested again before each child;
        // this is what ends the scene at exactly kObjects.
        for (int k = 0; k < kids && made < kObjects; ++k) children.push_back(self(self, depth + 1));
        if (!children.empty()) o["children"] = children;
        return o;
    };
    while (made < kObjects) objects.push_back(object(object, 0));
    return {{"objects", objects}};
}

// A small project written to a temporary folder named after the process id, so that two runs at
// once do not share files.
struct BenchAssets {
    BenchAssets() {
        dir = std::filesystem::temp_directory_path() / ("noche_bench_scene_" + std::to_string(::getpid())) /
              "assets";
        std::filesystem::create_directories(dir / "project");
        std::filesystem::create_directories(dir / "scenes");
        // Each temporary stream is closed at the end of its statement, so the files are complete
        // before LoadProject reads them.
        std::ofstream(dir / "project/scenes.json") << R"({"scenes": ["Grande"]})";
        std::ofstream(dir / "project/layers.json")
            << R"({"layers": ["Default", "", "", "", "", "UI", "Estatico"]})";
        std::ofstream(dir / "project/tags.json") << R"({"tags": ["Piso"]})";
        const std::string text = MakeScene().dump(1);
        bytes = text.size();
        std::ofstream(dir / "scenes/Grande.json") << text;
        source = std::make_unique<engine::FileSceneSource>(dir);
        std::string error;
        if (!source->LoadProject(&error)) throw std::runtime_error(error);
    }
    ~BenchAssets() {
        std::error_code ec;
        // dir ends in "assets", so its parent is the folder made for this process. The error_code
        // overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(dir.parent_path(), ec);
    }
    std::filesystem::path dir;
    std::size_t bytes = 0;
    std::unique_ptr<engine::FileSceneSource> source;
};

BenchAssets& Assets() {
    // Built on the first call and shared by both benchmarks, which ask for it before their loops,
    // so writing the files is not timed.
    static BenchAssets a;
    return a;
}

void BM_SceneLoad(benchmark::State& state) {
    BenchAssets& a = Assets();
    for (auto _ : state) {
        // Building the world here and destroying it below stay out of the measurement, which is
        // meant for the load alone.
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        world->scenes().SetSource(a.source.get());
        state.ResumeTiming();
        std::string error;
        if (!world->scenes().LoadSceneNow("Grande", engine::LoadSceneMode::Single, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        if (world->objects().size() != kObjects) state.SkipWithError("wrong object count");
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = kObjects;
    state.counters["file_bytes"] = benchmark::Counter(
        static_cast<double>(a.bytes), benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// Reading and checking alone, as a background load does on its worker thread.
void BM_ScenePrepare(benchmark::State& state) {
    BenchAssets& a = Assets();
    for (auto _ : state) {
        std::string error;
        auto prepared = a.source->Prepare("Grande", error);
        if (!prepared) {
            state.SkipWithError(error.c_str());
            break;
        }
        // Keeps the otherwise unused result from being optimised away. prepared is destroyed at
        // the end of each pass, so freeing it is part of the time.
        benchmark::DoNotOptimize(prepared);
    }
}
BENCHMARK(BM_ScenePrepare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
