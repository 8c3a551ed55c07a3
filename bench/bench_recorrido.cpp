// A walk through "Scene", the house: the player's camera stood at fixed viewpoints over the three floors
// (the hall with the exit door, the living and dining rooms, the kitchen, the corridors, bedrooms,
// bathrooms, study, pantry, cellar and stairs), each drawn for real with the GL backend at 1280x720
// offscreen (Mesa's software renderer here), interface on top. One benchmark per view at Medio, and a
// walk of every view per iteration at each level reporting the median and the worst view. Only the
// drawing is timed; the world stands still.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "LaCasa.h"

using namespace engine;

namespace {

struct Vista {
    const char* nombre;
    glm::vec3 ojo;
    glm::vec3 mira;
};

// Eyes at the player's height over each floor (ground 0, cellar -3, upper 3).
constexpr std::array<Vista, 15> kVistas{{
    {"Sala, puerta de salida", {-5.0f, 1.85f, 0.5f}, {-4.0f, 1.4f, 8.0f}},
    {"Sala, escalera", {-1.0f, 1.85f, 6.5f}, {-8.0f, 1.8f, 0.0f}},
    {"Comedor", {8.5f, 1.85f, 7.0f}, {2.0f, 0.8f, 1.5f}},
    {"Cocina", {-1.0f, 1.85f, -3.0f}, {-8.5f, 1.0f, -7.5f}},
    {"Sotano", {11.2f, 1.85f, 0.5f}, {14.5f, 0.5f, -6.5f}},
    {"Pasillo de Servicio", {-9.3f, 1.85f, -9.2f}, {2.0f, 1.4f, -9.2f}},
    {"Baño", {-5.8f, 1.85f, -10.8f}, {-9.5f, 0.5f, -15.5f}},
    {"Estudio", {1.3f, 1.85f, -10.8f}, {-4.0f, 1.0f, -15.5f}},
    {"Despensa", {2.8f, 1.85f, -9.5f}, {9.5f, -1.0f, -15.0f}},
    {"Bodega", {-0.8f, -1.15f, -9.0f}, {-9.5f, -2.2f, -15.5f}},
    {"Lavadero", {9.2f, -1.15f, -9.0f}, {0.8f, -2.2f, -15.5f}},
    {"Pasillo alto", {3.5f, 4.85f, -5.0f}, {-9.5f, 4.2f, -5.0f}},
    {"Cuarto encerrado", {7.0f, 4.85f, -5.0f}, {4.0f, 4.3f, -5.0f}},
    {"Dormitorio Principal", {-2.8f, 4.85f, -10.8f}, {-8.5f, 3.4f, -15.8f}},
    {"Dormitorio Chico", {3.3f, 4.85f, -10.8f}, {-1.5f, 3.4f, -15.0f}},
}};

// The house drawn by GL, made once for every benchmark of the program: loading it and letting it
// settle takes far longer than any of them.
struct CasaDibujada {
    explicit CasaDibujada(std::unique_ptr<GLRenderer> backend) : gl(std::move(backend)), casa(*gl) {
        if (casa.ok && casa.Cargar()) casa.Pasar(8.0f);
        for (Camera* c : casa.world.ObjectsOfType<Camera>())
            if (c->enabled() && c->gameObject().tag() == "MainCamera") camara = c;
        if (casa.ok && !camara) {
            casa.ok = false;
            casa.message = "the house has no main camera";
        }
    }
    void Mirar(const Vista& v) const {
        camara->transform().setPosition(v.ojo);
        camara->transform().LookAt(v.mira);
    }
    void Dibujar() {
        casa.render.Render(casa.world);
        gl->Finish();
    }

    std::unique_ptr<GLRenderer> gl;
    noche::banco::LaCasa casa;
    Camera* camara = nullptr;
};

std::string g_error;

// Seconds of processor time the whole process has used, the software renderer's threads with it: what a
// change saves in work, steadier than the clock on a machine shared with other jobs.
double TiempoDeProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

CasaDibujada* Casa() {
    static std::unique_ptr<CasaDibujada> casa = [] {
        auto gl = GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &g_error);
        if (!gl) {
            g_error = "no offscreen GL context: " + g_error;
            return std::unique_ptr<CasaDibujada>();
        }
        auto c = std::make_unique<CasaDibujada>(std::move(gl));
        if (!c->casa.ok) g_error = c->casa.message;
        return c;
    }();
    return casa && casa->casa.ok ? casa.get() : nullptr;
}

// One view at Medio.
void BM_Vista(benchmark::State& state) {
    CasaDibujada* casa = Casa();
    if (!casa) {
        state.SkipWithError(g_error.c_str());
        return;
    }
    const Vista& v = kVistas[static_cast<std::size_t>(state.range(0))];
    QualitySettings::SetQualityLevel(1);
    casa->Mirar(v);
    casa->Dibujar();  // what first comes into view is uploaded outside the timing
    for (auto _ : state) casa->Dibujar();
    state.counters["draws"] = casa->gl->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(casa->gl->stats().triangles);
    state.SetLabel(v.nombre);
}
BENCHMARK(BM_Vista)->DenseRange(0, static_cast<int>(kVistas.size()) - 1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// Every view per iteration at one level: the median and the worst of the views' mean times. The second
// argument 0 draws everything the walls of the rooms hide too, to weigh the culling in the same run.
void BM_Recorrido(benchmark::State& state) {
    CasaDibujada* casa = Casa();
    if (!casa) {
        state.SkipWithError(g_error.c_str());
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    casa->casa.render.setRoomCulling(state.range(1) != 0);
    std::array<double, kVistas.size()> segundos{};
    std::array<double, kVistas.size()> cpu{};
    std::array<int, kVistas.size()> draws{};
    for (const Vista& v : kVistas) {
        casa->Mirar(v);
        casa->Dibujar();
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < kVistas.size(); ++i) {
            casa->Mirar(kVistas[i]);
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = TiempoDeProceso();
            casa->Dibujar();
            segundos[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            cpu[i] += TiempoDeProceso() - c0;
            draws[i] = casa->gl->stats().drawCalls;
        }
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    std::array<double, kVistas.size()> ms{};
    for (std::size_t i = 0; i < ms.size(); ++i) ms[i] = segundos[i] / n * 1000.0;
    const auto peor = static_cast<std::size_t>(std::max_element(ms.begin(), ms.end()) - ms.begin());
    std::array<double, kVistas.size()> ordenados = ms;
    std::nth_element(ordenados.begin(), ordenados.begin() + ordenados.size() / 2, ordenados.end());
    state.counters["median_ms"] = ordenados[ordenados.size() / 2];
    for (std::size_t i = 0; i < ms.size(); ++i) ordenados[i] = cpu[i] / n * 1000.0;
    std::nth_element(ordenados.begin(), ordenados.begin() + ordenados.size() / 2, ordenados.end());
    state.counters["median_cpu_ms"] = ordenados[ordenados.size() / 2];
    state.counters["worst_cpu_ms"] = *std::max_element(ordenados.begin(), ordenados.end());
    state.counters["worst_ms"] = ms[peor];
    state.counters["worst_draws"] = draws[peor];
    state.counters["max_draws"] = *std::max_element(draws.begin(), draws.end());
    state.counters["batches"] = static_cast<double>(casa->casa.render.staticBatches().liveCount());
    state.SetLabel(QualitySettings::current().name + (state.range(1) ? "" : ", no room culling") + ", worst: " +
                   kVistas[peor].nombre);
    QualitySettings::SetQualityLevel(1);
    casa->casa.render.setRoomCulling(true);
}
BENCHMARK(BM_Recorrido)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// Loading the house (with the navigation cache) and drawing its first frame, which merges the static
// renderers, on the null backend as headless runs: what the batches add to the start of a night.
void BM_CargaYPrimerCuadro(benchmark::State& state) {
    struct ConDibujoNulo {
        NullRenderer backend{{1280, 720}};
    };
    struct Casa : ConDibujoNulo, noche::banco::LaCasa {
        Casa() : LaCasa(backend) {}
    };
    {
        Casa primera;  // fills the navigation cache
        if (!primera.ok || !primera.Cargar()) {
            state.SkipWithError(primera.message.c_str());
            return;
        }
    }
    double merging = 0;
    std::size_t batches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto casa = std::make_unique<Casa>();
        state.ResumeTiming();
        if (!casa->Cargar()) {
            state.SkipWithError(casa->message.c_str());
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        casa->render.Render(casa->world);
        merging += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        batches = casa->render.staticBatches().liveCount();
        casa.reset();
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = merging / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_CargaYPrimerCuadro)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// `--fotos=DIR`: the pictures of every view at each level as DIR/<level>_<view number>.png, to compare
// a change by eye, instead of the timings. `--fotos-sin-culling=DIR` draws them with nothing left out
// for the rooms' walls: the two sets must match to the pixel.
int Fotos(const std::string& carpeta, bool culling) {
    CasaDibujada* casa = Casa();
    if (!casa) {
        std::fprintf(stderr, "%s\n", g_error.c_str());
        return 1;
    }
    casa->casa.render.setRoomCulling(culling);
    std::filesystem::create_directories(carpeta);
    for (int nivel = 0; nivel < 3; ++nivel) {
        QualitySettings::SetQualityLevel(nivel);
        for (std::size_t i = 0; i < kVistas.size(); ++i) {
            casa->Mirar(kVistas[i]);
            casa->Dibujar();
            std::string error;
            const auto archivo = std::filesystem::path(carpeta) /
                                 (QualitySettings::current().name + "_" + std::to_string(i) + ".png");
            if (!casa->casa.render.Screenshot(archivo, &error)) {
                std::fprintf(stderr, "%s: %s\n", archivo.string().c_str(), error.c_str());
                return 1;
            }
        }
    }
    return 0;
}

// `--comparar=N`: N views from random places clear of anything solid and random directions, in and
// around the house, each drawn at Bajo
// with and without the culling by rooms; prints the views whose pictures differ (something the walls were
// thought to hide showed) and fails if any does.
int Comparar(int vistas) {
    CasaDibujada* casa = Casa();
    if (!casa) {
        std::fprintf(stderr, "%s\n", g_error.c_str());
        return 1;
    }
    // At Bajo, without the tape's noise, the same frame draws the same picture every time.
    QualitySettings::SetQualityLevel(0);
    casa->casa.Pasar(1.0f / 60.0f);
    std::mt19937 azar(7);
    auto entre = [&azar](float a, float b) { return std::uniform_real_distribution<float>(a, b)(azar); };
    Texture2D con, sin;
    int distintas = 0;
    std::vector<Collider*> tocados;
    for (int i = 0; i < vistas; ++i) {
        glm::vec3 ojo;
        // Where an eye can be: clear of every wall, floor and thing by a head's width.
        do {
            ojo = glm::vec3(entre(-10.5f, 16.5f), entre(-3.2f, 10.0f), entre(-16.5f, 8.5f));
            casa->casa.physics.OverlapSphere(ojo, 0.2f, tocados, kAllLayers, QueryTriggers::Ignore);
        } while (!tocados.empty());
        const float rumbo = entre(0.0f, 6.2832f), inclinacion = entre(-1.2f, 1.2f);
        casa->Mirar({"", ojo, ojo + glm::vec3(std::cos(rumbo) * std::cos(inclinacion), std::sin(inclinacion),
                                          std::sin(rumbo) * std::cos(inclinacion))});
        casa->casa.render.setRoomCulling(true);
        casa->Dibujar();
        const int draws = casa->gl->stats().drawCalls;
        casa->casa.render.CaptureScreen(con);
        casa->casa.render.setRoomCulling(false);
        casa->Dibujar();
        const int todos = casa->gl->stats().drawCalls;
        casa->casa.render.CaptureScreen(sin);
        std::size_t px = 0;
        for (std::size_t b = 0; b + 3 < con.pixels().size() && b + 3 < sin.pixels().size(); b += 4)
            if (std::memcmp(&con.pixels()[b], &sin.pixels()[b], 3) != 0) ++px;
        if (px > 0) {
            ++distintas;
            std::printf("view %d at (%.2f %.2f %.2f) heading %.2f pitch %.2f: %zu pixels differ\n", i, ojo.x, ojo.y,
                        ojo.z, rumbo, inclinacion, px);
        }
        if (i % 50 == 0) std::printf("view %d: %d draws of %d\n", i, draws, todos);
    }
    casa->casa.render.setRoomCulling(true);
    QualitySettings::SetQualityLevel(1);
    std::printf("%d of %d views differ\n", distintas, vistas);
    return distintas == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view a(argv[i]); a.starts_with("--fotos=")) return Fotos(std::string(a.substr(8)), true);
        else if (a.starts_with("--fotos-sin-culling=")) return Fotos(std::string(a.substr(20)), false);
        else if (a.starts_with("--comparar=")) return Comparar(std::atoi(argv[i] + 11));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
