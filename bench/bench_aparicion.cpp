// The ghost girl's vision sweep in the house: 180 rays fanned left of the player's view, of which only
// those that can reach her are cast. Timed with her in view, with her hidden, and, for comparison, the
// cost of casting all 180 rays every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "LaCasa.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/backends/NullRenderer.h"
#include "household/KessalyManager.h"
#include "player/Jugador.h"

using namespace engine;

namespace {

struct ConDibujoNulo {
    NullRenderer backend{{1280, 720}};
};

// The house with the girl standing 2 m away, 15 degrees left of the player's view.
struct CasaConNina : ConDibujoNulo, noche::banco::LaCasa {
    CasaConNina() : LaCasa(backend) {
        if (ok) Cargar();
        auto* jugador = ok ? world.FindObjectOfType<noche::Jugador>() : nullptr;
        camara = jugador ? jugador->GetComponentInChildren<Camera>() : nullptr;
        if (!camara) {
            ok = false;
            if (message.empty()) message = "the house has no player's camera";
            return;
        }
        Pasar(1.0f);
        const Transform& ojo = camara->transform();
        glm::vec3 adelante = ojo.forward();
        adelante.y = 0;
        const glm::vec3 dir =
            glm::angleAxis(glm::radians(-15.0f), glm::vec3(0, 1, 0)) * glm::normalize(adelante);
        nina = world.CreateGameObject("Kessaly");
        nina->transform().setPosition(ojo.position() + 2.0f * dir - glm::vec3(0, 0.4f, 0));
        auto* capsula = nina->AddComponent<CapsuleCollider>();
        capsula->setRadius(0.25f);
        capsula->setHeight(1.2f);
        manager = world.CreateGameObject("KessalyManager")->AddComponent<noche::KessalyManager>();
        manager->setEnabled(false);  // the sweep alone is timed, called by hand
        manager->Kessaly = nina;
        manager->Player = &jugador->gameObject();
        manager->Spelarenskamera = camara;
    }
    Camera* camara = nullptr;
    GameObject* nina = nullptr;
    noche::KessalyManager* manager = nullptr;
};

void Barrido(benchmark::State& state, bool aLaVista) {
    CasaConNina casa;
    if (!casa.ok) {
        state.SkipWithError(casa.message.c_str());
        return;
    }
    casa.nina->SetActive(aLaVista);
    for (auto _ : state) {
        casa.manager->SynHanterare();
        benchmark::DoNotOptimize(casa.manager->SpelarenTittarPåKessaly);
    }
    state.counters["seen"] = casa.manager->SpelarenTittarPåKessaly ? 1 : 0;
}

void BM_BarridoConLaNinaALaVista(benchmark::State& state) {
    Barrido(state, true);
}
BENCHMARK(BM_BarridoConLaNinaALaVista)->Unit(benchmark::kMicrosecond);

void BM_BarridoSinLaNina(benchmark::State& state) {
    Barrido(state, false);
}
BENCHMARK(BM_BarridoSinLaNina)->Unit(benchmark::kMicrosecond);

// What the sweep would cost if every one of its rays were cast.
void BM_CientoOchentaRayos(benchmark::State& state) {
    CasaConNina casa;
    if (!casa.ok) {
        state.SkipWithError(casa.message.c_str());
        return;
    }
    auto* physics = casa.world.GetSubsystem<PhysicsWorld>();
    const Transform& ojo = casa.camara->transform();
    const float f = casa.camara->fieldOfView;
    RaycastHit hit;
    for (auto _ : state) {
        int golpes = 0;
        for (int i = 0; i < 180; ++i) {
            const float grados = f / 180.0f * static_cast<float>(i) - f;
            const glm::vec3 dir = glm::angleAxis(glm::radians(grados), glm::vec3(0, 1, 0)) * ojo.forward();
            golpes += physics->Raycast(ojo.position(), dir, hit, PhysicsWorld::kInfinity);
        }
        benchmark::DoNotOptimize(golpes);
    }
}
BENCHMARK(BM_CientoOchentaRayos)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
