// A frame of the household cast hunting, away from the house: the five chase brains on one floor, each
// with its attack switch, turning to face and the mother's music, the player circling 5 m off so every
// brain chases (a path a frame). Reports the time and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/io/ProjectSettings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Layers.h"
#include "household/AttackSwitch.h"
#include "household/ChaseBrain.h"
#include "household/MomHunt.h"
#include "household/TurnToFace.h"
#include "memoria/ContadorDePedidos.h"

namespace {

// Bakes a navigation mesh for a bare floor, places five enemies that differ only in their brain
// and starting point, and steps the world while the player's transform is moved by hand. The
// enemies share one player and one music source. Project settings go in before physics and
// navigation are created, and the floor must stand before the bake. A failure in either the
// settings or the bake skips the benchmark with an error.
constexpr float kFrame = 1.0f / 60.0f;

// Brain must be a component with a target field that takes the player's transform. The object is
// built inactive and activated last, so its components have their player, animator and music
// before it goes live.
template <class Brain>
void Enemy(engine::World& world, engine::Transform& player, glm::vec3 at, engine::AudioSource& music) {
    engine::GameObject* g = world.CreateGameObject("Enemy");
    g->SetActive(false);
    g->transform().setPosition(at);
    auto* agent = g->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2.0f;
    auto* animator = g->AddComponent<engine::Animator>();
    for (const float height : {1.0f, 1.7f}) {
        engine::GameObject* bone = world.CreateGameObject("Bone");
        bone->transform().SetParent(&g->transform(), false);
        bone->transform().setLocalPosition({0, height, 0});
        bone->AddComponent<engine::SphereCollider>()->setRadius(0.15f);
        bone->AddComponent<engine::Rigidbody>();
    }
    auto* brain = g->AddComponent<Brain>();
    brain->target = &player;
    auto* attack = g->AddComponent<noche::MomAttack>();
    attack->animator = animator;
    attack->player = &player;
    auto* turn = g->AddComponent<noche::MomRotate>();
    turn->player = &player;
    auto* hunt = g->AddComponent<noche::MomHunt>();
    hunt->audioSource = &music;
    hunt->player = &player;
    g->SetActive(true);
}

void BM_HouseholdCastHunting(benchmark::State& state) {
    engine::World world;
    engine::ProjectSettings settings;
    std::string error;
    if (!engine::ReadProjectSettings(NOCHE_ASSETS_DIR, settings, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::ApplyProjectSettings(settings, world.project());
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};
    // Forces a bake from the floor made below, so no mesh left on disk by an earlier run can stand
    // in for it.
    navigation.useCache = false;
    engine::GameObject* floor = world.CreateGameObject("Floor");
    floor->setLayer(noche::capa::PisoAgente);
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, the height the
    // enemies start at.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->setSize({40, 1, 40});
    if (!navigation.Bake()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    engine::GameObject* player = world.CreateGameObject("Jugador");
    auto* music = world.CreateGameObject("Music")->AddComponent<engine::AudioSource>();
    Enemy<noche::GrandpaAI>(world, player->transform(), {-4, 0, 0}, *music);
    Enemy<noche::GrandpaEnemyAI>(world, player->transform(), {4, 0, 0}, *music);
    Enemy<noche::Tobrik17AI>(world, player->transform(), {0, 0, -4}, *music);
    Enemy<noche::KessalyMomAI>(world, player->transform(), {0, 0, 4}, *music);
    // The qualified name is the brain component; the unqualified one is the function template
    // above.
    Enemy<noche::Enemy>(world, player->transform(), {3, 0, 3}, *music);

    float t = 0.0f;
    auto frame = [&] {
        t += kFrame;
        // At 0.5 rad/s on a 5 m radius the player moves at 2.5 m/s, faster than the agents' speed
        // of 2. It moves before the step, so that step already sees the new position.
        player->transform().setPosition({5.0f * std::cos(t * 0.5f), 1.0f, 5.0f * std::sin(t * 0.5f)});
        world.Step(kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();  // settle: paths known, parameters made
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        // Read on both sides of each frame, so allocations made outside frame() stay out of the
        // total.
        const std::uint64_t before = pedidos::Cuenta();
        frame();
        allocations += pedidos::Cuenta() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HouseholdCastHunting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
