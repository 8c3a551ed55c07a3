// "Hogar", the household night's house, as the headless game runs it (physics, navigation, input,
// interface, silent sound, every behaviour), with every enemy hunting the player at once: the grandfather
// awake, the mother and the armed man running at them, the old woman chasing, and the girl's manager
// sweeping the view for her. A frame of that is what is timed; it reports the heap allocations a frame
// makes and how many of the four enemies were hunting on the timed frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "LaCasa.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/backends/NullRenderer.h"
#include "household/ChaseBrain.h"
#include "household/NocheHogar.h"
#include "memoria/ContadorDePedidos.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ConDibujoNulo {
    NullRenderer backend{{1280, 720}};
};

// Where the chase is staged: the player in the middle of the living room, the enemies round them a few
// metres off, each on the floor of the same room or the corridor.
const glm::vec3 kJugador{2.5f, 1.05f, 3.5f};
const std::array<std::pair<const char*, glm::vec3>, 4> kEnemigos{{
    {"Abuelo", {-1.5f, 0.0f, 4.5f}},
    {"Madre", {6.5f, 0.0f, 2.0f}},
    {"Hombre Armado", {6.5f, 0.0f, 5.2f}},
    {"Abuela", {-1.0f, 0.0f, 0.0f}},
}};

struct Hogar : ConDibujoNulo, noche::banco::LaCasa {
    Hogar() : LaCasa(backend) {
        if (ok) Cargar();
    }

    void Cargar() {
        message.clear();
        ok = world.scenes().LoadSceneNow("Hogar", LoadSceneMode::Single, &message);
        if (!ok) return;
        jugador = world.FindObjectOfType<noche::Jugador>();
        psicopata = world.FindObjectOfType<noche::Psicopata>();
        noche = world.FindObjectOfType<noche::NocheHogar>();
        // The grandfather awake, as walking into his room leaves him.
        if (GameObject* cama = world.Find("Abuelo en la Cama")) cama->SetActive(false);
        for (noche::ChaseBrain* b : world.FindObjectsOfType<noche::ChaseBrain>(true)) b->gameObject().SetActive(true);
        cerebros = world.FindObjectsOfType<noche::ChaseBrain>();
        ok = jugador && psicopata && noche && cerebros.size() == 3;
        if (!ok) {
            message = "the household house lacks its player, old woman, night or three brains (" +
                      std::to_string(cerebros.size()) + ")";
            return;
        }
        Pasar(3.0f, kFrame);
        psicopata->despertar();
        Escenificar();
    }

    // Everyone back to their marks round the player, the old woman called to them.
    void Escenificar() {
        jugador->transform().setPosition(kJugador);
        for (const auto& [nombre, donde] : kEnemigos)
            if (GameObject* g = world.Find(nombre)) {
                if (auto* agente = g->GetComponent<NavMeshAgent>()) agente->Warp(donde);
                g->transform().setPosition(donde);
            }
        psicopata->nuevo_ruido(kJugador, true);
    }

    // A blow about to land or a night already ended: the next chase starts again, off the clock.
    bool Reiniciar() const {
        if (noche->terminada() || psicopata->atacando) return true;
        for (const auto& [nombre, donde] : kEnemigos)
            if (GameObject* g = world.Find(nombre))
                if (glm::distance(g->transform().position(), jugador->transform().position()) < 2.2f) return true;
        return false;
    }

    int Cazando() const {
        int n = psicopata->persiguiendo ? 1 : 0;
        for (const noche::ChaseBrain* b : cerebros)
            if (b->state() == noche::EstadoEnemigo::Run || b->state() == noche::EstadoEnemigo::Attack) ++n;
        return n;
    }

    noche::Jugador* jugador = nullptr;
    noche::Psicopata* psicopata = nullptr;
    noche::NocheHogar* noche = nullptr;
    std::vector<noche::ChaseBrain*> cerebros;
};

void BM_HogarCaceria(benchmark::State& state) {
    Hogar hogar;
    if (!hogar.ok) {
        state.SkipWithError(hogar.message.c_str());
        return;
    }
    std::int64_t cazando = 0;
    std::int64_t fuera = 0;  // allocations of the restarts, left out of the count
    const std::int64_t antes = static_cast<std::int64_t>(pedidos::Cuenta());
    for (auto _ : state) {
        hogar.world.Step(kFrame);
        cazando += hogar.Cazando();
        if (hogar.Reiniciar()) {
            state.PauseTiming();
            const std::int64_t desde = static_cast<std::int64_t>(pedidos::Cuenta());
            if (hogar.noche->terminada())
                hogar.Cargar();
            else
                hogar.Escenificar();
            fuera += static_cast<std::int64_t>(pedidos::Cuenta()) - desde;
            state.ResumeTiming();
        }
    }
    state.counters["old_woman_chasing"] = hogar.psicopata->persiguiendo ? 1 : 0;
    const auto n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["hunting"] = static_cast<double>(cazando) / n;
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<std::int64_t>(pedidos::Cuenta()) - antes - fuera) / n;
}
BENCHMARK(BM_HogarCaceria)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
