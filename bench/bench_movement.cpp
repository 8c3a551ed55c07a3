// The player's controller at work: a frame of walking in a furnished room, where every physics step casts
// rays down and up and moves the capsule.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/io/SceneFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/FP_Controller.h"
#include "player/FP_Input.h"
#include "player/FP_Joystick.h"
#include "game/Layers.h"

namespace {

struct Room {
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::GameObject* jugador = nullptr;

    Room() {
        engine::FileSceneSource project(NOCHE_ASSETS_DIR);
        project.LoadProject();
        const int estatico = noche::capa::Estatico;
        auto box = [&](glm::vec3 at, glm::vec3 size) {
            engine::GameObject* g = world.CreateGameObject("Caja");
            g->setLayer(estatico);
            g->transform().setPosition(at);
            g->AddComponent<engine::BoxCollider>()->setSize(size);
        };
        box({0, -0.5f, 0}, {40, 1, 40});
        // Furniture round the walk, clear of the circle the player walks (radius 4 about the origin).
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> at(-19.0f, 19.0f), size(0.3f, 1.5f);
        for (int placed = 0; placed < 200;) {
            const glm::vec3 p(at(rng), 0, at(rng));
            if (glm::length(p) > 2.5f && glm::length(p) < 6.5f) continue;
            const float h = size(rng) * 1.5f;
            box({p.x, h / 2, p.z}, {size(rng), h, size(rng)});
            ++placed;
        }
        auto* joystick = world.CreateGameObject("Joystick")->AddComponent<noche::FP_Joystick>();
        jugador = world.CreateGameObject("Jugador");
        jugador->setLayer(noche::capa::Jugador);
        jugador->transform().setPosition({4, 1.01f, 0});
        jugador->AddComponent<engine::CharacterController>();
        jugador->AddComponent<noche::FP_Controller>();
        jugador->AddComponent<noche::FP_Input>()->mobileInputs.moveJoystick = joystick;
        // Forward and a little to the side while turning: a circle.
        joystick->PointerDown({20, 60});
        world.Step(1 / 60.0f);
    }
};

void BM_WalkingFrame(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        room.jugador->transform().Rotate({0, 1.5f, 0});
        room.world.Step(1 / 60.0f);
    }
    benchmark::DoNotOptimize(room.jugador->transform().position());
}
BENCHMARK(BM_WalkingFrame);

}  // namespace

BENCHMARK_MAIN();
