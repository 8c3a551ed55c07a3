// "Scene", the house, as the headless game runs it (physics, navigation, input, interface, silent sound,
// every behaviour), once it has settled: a frame with the pursuer chasing the player in sight, and a frame
// with some 200 elements each deciding which action to offer from what the player carries. Each reports the
// heap allocations a frame makes, counted by this program's operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "LaCasa.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/backends/NullRenderer.h"
#include "game/Layers.h"
#include "items/Bambu.h"
#include "items/Baul.h"
#include "items/CajaDeMadera.h"
#include "items/CajaFuerte.h"
#include "items/CamaraDeVigilancia.h"
#include "items/Cartera.h"
#include "items/Cuadro.h"
#include "items/Elemento.h"
#include "items/Espejo.h"
#include "items/LlaveRoja.h"
#include "items/Objeto.h"
#include "items/Soplete.h"
#include "memoria/ContadorDePedidos.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

using namespace engine;

namespace {

// Heap allocations per iteration of the timed loop, from the count before it.
void AllocationsPerFrame(benchmark::State& state, std::int64_t before) {
    const auto made = static_cast<double>(static_cast<std::int64_t>(pedidos::Cuenta()) - before);
    state.counters["allocs_per_frame"] =
        made / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kElementos = 200;

// The backend comes first among the bases, so it exists when the house is built on it.
struct ConDibujoNulo {
    NullRenderer backend{{1280, 720}};  // draws nothing, counts what it is asked
};

struct Casa : ConDibujoNulo, noche::banco::LaCasa {
    Casa() : LaCasa(backend) {
        if (ok) Cargar();
        if (!ok && message.empty()) message = "the house has no pursuer or no player";
    }

    void Cargar() {
        LaCasa::Cargar();
        psicopata = world.FindObjectOfType<noche::Psicopata>();
        jugador = world.FindObjectOfType<noche::Jugador>();
        ok = ok && psicopata && jugador;
        // Three seconds for the house to settle (the loose items come to rest and sleep, the player's
        // eyes open), as it is long before any chase.
        Pasar(3.0f, kFrame);
    }

    // The player a few steps ahead of the pursuer, facing it: seen at once, chased.
    void Encuentro() {
        Transform& p = psicopata->transform();
        glm::vec3 adelante = p.forward();
        adelante.y = 0;
        adelante = glm::normalize(adelante);
        const glm::vec3 donde = p.position() + 5.0f * adelante + glm::vec3(0, 1.05f, 0);
        jugador->transform().SetPositionAndRotation(donde, glm::quatLookAt(adelante, glm::vec3(0, 1, 0)));
    }

    noche::Psicopata* psicopata = nullptr;
    noche::Jugador* jugador = nullptr;
};

void BM_CasaPersecucion(benchmark::State& state) {
    Casa casa;
    if (!casa.ok) {
        state.SkipWithError(casa.message.c_str());
        return;
    }
    casa.Encuentro();
    std::int64_t persiguiendo = 0;
    std::int64_t recargas = 0;  // allocations of the fresh houses, left out of the count
    const std::int64_t antes = static_cast<std::int64_t>(pedidos::Cuenta());
    for (auto _ : state) {
        casa.world.Step(kFrame);
        if (casa.psicopata->estadoActual() == casa.psicopata->EstadoPersecucion) ++persiguiendo;
        // A capture ends the chase: the next one starts in a fresh house, off the clock.
        if (casa.psicopata->atacando) {
            state.PauseTiming();
            const std::int64_t desde = static_cast<std::int64_t>(pedidos::Cuenta());
            casa.Cargar();
            casa.Encuentro();
            recargas += static_cast<std::int64_t>(pedidos::Cuenta()) - desde;
            state.ResumeTiming();
        }
    }
    state.counters["chasing"] =
        benchmark::Counter(static_cast<double>(persiguiendo) / static_cast<double>(state.iterations()));
    AllocationsPerFrame(state, antes + recargas);
}
BENCHMARK(BM_CasaPersecucion)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One object per element kind that decides its action each frame, for a house that has none yet.
template <class T>
void Elemento(World& world, int n) {
    GameObject* g = world.CreateGameObject("Elemento " + std::to_string(n));
    g->setLayer(noche::capa::Elemento);
    g->transform().setPosition({static_cast<float>(n % 20) - 10.0f, 1.0f, static_cast<float>(n / 20) - 5.0f});
    g->AddComponent<BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
    g->AddComponent<T>();
}

void BM_CasaElementos(benchmark::State& state) {
    Casa casa;
    if (!casa.ok) {
        state.SkipWithError(casa.message.c_str());
        return;
    }
    if (!noche::servicio<noche::Cartera>(casa.world))
        casa.world.CreateGameObject("Cartera")->AddComponent<noche::Cartera>();
    // The house's own elements, copied until there are about 200 of them.
    std::vector<GameObject*> propios;
    for (noche::Elemento* e : casa.world.FindObjectsOfType<noche::Elemento>())
        propios.push_back(&e->gameObject());
    // The copies stand apart on a floor of their own beside the house, each where nothing else is.
    GameObject* suelo = casa.world.CreateGameObject("Suelo de las copias");
    suelo->setLayer(noche::capa::Estatico);
    suelo->transform().setPosition({60.0f, -0.5f, 0.0f});
    suelo->AddComponent<BoxCollider>()->setSize({60.0f, 1.0f, 60.0f});
    std::size_t n = propios.size();
    for (std::size_t i = 0; !propios.empty() && n < kElementos; ++i, ++n) {
        GameObject* copia = casa.world.Instantiate(*propios[i % propios.size()]);
        const float alto = std::max(copia->transform().position().y, 0.5f);
        copia->transform().setPosition(
            {35.0f + static_cast<float>(i % 16) * 3.0f, alto, -20.0f + static_cast<float>(i / 16) * 3.0f});
    }
    using Hacer = void (*)(World&, int);
    const Hacer tipos[] = {Elemento<noche::CamaraDeVigilancia>,
                           Elemento<noche::LlaveRoja>,
                           Elemento<noche::Soplete>,
                           Elemento<noche::Bambu>,
                           Elemento<noche::CajaDeMadera>,
                           Elemento<noche::Baul>,
                           Elemento<noche::CajaFuerte>,
                           Elemento<noche::Cuadro>,
                           Elemento<noche::Espejo>,
                           Elemento<noche::Objeto>};
    for (int i = 0; n < kElementos; ++i, ++n) tipos[i % std::size(tipos)](casa.world, i);
    // Time for the copies to fall, come to rest and sleep.
    for (int i = 0; i < 360; ++i) casa.world.Step(kFrame);
    const std::int64_t antes = static_cast<std::int64_t>(pedidos::Cuenta());
    for (auto _ : state) casa.world.Step(kFrame);
    AllocationsPerFrame(state, antes);
    state.counters["elements"] = static_cast<double>(casa.world.FindObjectsOfType<noche::Elemento>().size());
    state.counters["own"] = static_cast<double>(propios.size());
}
BENCHMARK(BM_CasaElementos)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
