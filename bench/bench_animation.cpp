// A frame of many animated rigs: each animator samples a looping clip on two children and crosses an
// event per loop, the way the house's pursuer, doors and camera rig run.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace {

// Parses one controller, shares it among n three-object rigs, steps the world once so they bind,
// then times further steps. The clip finds its targets by path, so Modelo and Modelo/Cabeza must
// match the child names and nesting built in the loop. Nothing here sets Estado, so no rig is
// asked to leave for Parado.
constexpr const char* kController = R"({"parameters": [{"name": "Estado", "type": "int"}],
  "states": [{"name": "Moverse", "loop": true, "clip": {"length": 1, "curves": [
      {"path": "Modelo", "property": "localPosition", "interpolation": "cubic",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.04, 0]}, {"time": 1, "value": [0, 0, 0]}]},
      {"path": "Modelo/Cabeza", "property": "localRotation",
       "keys": [{"time": 0, "value": [0, -10, 0]}, {"time": 0.5, "value": [0, 10, 0]}, {"time": 1, "value": [0, -10, 0]}]}],
      "events": [{"time": 0.5, "function": "paso"}]}},
    {"name": "Parado"}],
  "transitions": [{"from": "any", "to": "Parado", "conditions": [{"parameter": "Estado", "mode": "Equals", "threshold": 1}]}]})";

class Pasos : public engine::Behaviour {
    NOCHE_COMPONENT(Pasos)
public:
    int pasos = 0;
    void paso() { ++pasos; }
};
// The clip's event names its function as a string, so this registered name and the one in the JSON
// must change together.
NOCHE_REGISTER(Pasos, engine::Operation("paso", &Pasos::paso))

void BM_AnimatorFrame(benchmark::State& state) {
    // Declared before the world because the animators are given a bare pointer to it: locals die
    // in reverse order, so it outlives them.
    auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kController));
    engine::World world;
    engine::AnimationSystem animation(world);
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* root = world.CreateGameObject("Psicopata");
        auto* modelo = world.CreateGameObject("Modelo");
        auto* cabeza = world.CreateGameObject("Cabeza");
        modelo->transform().SetParent(&root->transform(), false);
        cabeza->transform().SetParent(&modelo->transform(), false);
        root->AddComponent<Pasos>();
        root->AddComponent<engine::Animator>()->runtimeAnimatorController = controller.get();
    }
    world.Step(1.0f / 60.0f);  // binds every animator
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Counts animators rather than frames: 10 iterations at n = 100 report 1000 items.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
