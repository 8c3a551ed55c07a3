// Physics in a house-sized world: ray casts, collider-mover moves, and steps with dynamic bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

void AddBox(World& world, glm::vec3 pos, glm::vec3 size) {
    GameObject* g = world.CreateGameObject("Caja");
    g->transform().setPosition(pos);
    g->AddComponent<BoxCollider>()->setSize(size);
}

// About 2,000 static boxes over 40 x 40 m: a floor, walls and furniture, leaving a furnished room clear
// in the middle (x and z in 16..24) for the mover.
struct House {
    World world;
    PhysicsWorld physics{world};

    House() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(0.0f, 40.0f), size(0.2f, 1.5f), height(0.3f, 2.5f);
        AddBox(world, {20, -0.5f, 20}, {40, 1, 40});
        int placed = 1;
        while (placed < 1950) {
            glm::vec3 p(at(rng), 0, at(rng));
            if (p.x > 15 && p.x < 25 && p.z > 15 && p.z < 25) continue;
            const float h = height(rng);
            AddBox(world, {p.x, h / 2, p.z}, {size(rng), h, size(rng)});
            ++placed;
        }
        // The room: four walls and some furniture.
        AddBox(world, {20, 1.5f, 16}, {8, 3, 0.2f});
        AddBox(world, {20, 1.5f, 24}, {8, 3, 0.2f});
        AddBox(world, {16, 1.5f, 20}, {0.2f, 3, 8});
        AddBox(world, {24, 1.5f, 20}, {0.2f, 3, 8});
        std::uniform_real_distribution<float> inRoom(17.0f, 23.0f);
        for (int i = 0; i < 30; ++i) {
            const float h = height(rng) * 0.5f;
            AddBox(world, {inRoom(rng), h / 2, inRoom(rng)}, {size(rng), h, size(rng)});
        }
        world.Step(0.02f);
    }
};

void BM_Raycast10k(benchmark::State& state) {
    House house;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(0.0f, 40.0f), up(0.1f, 2.5f), angle(0.0f, 6.2831853f),
        tilt(-0.3f, 0.3f);
    struct Ray {
        glm::vec3 origin, dir;
    };
    std::vector<Ray> rays(10000);
    for (Ray& r : rays) {
        const float a = angle(rng);
        r.origin = {at(rng), up(rng), at(rng)};
        r.dir = glm::normalize(glm::vec3(std::cos(a), tilt(rng), std::sin(a)));
    }
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += house.physics.Raycast(r.origin, r.dir, hit, 20.0f) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["per_cast"] =
        benchmark::Counter(static_cast<double>(rays.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast10k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One move of a walking player among the room's furniture, gravity included; it turns when blocked.
void BM_MoverMove(benchmark::State& state) {
    House house;
    GameObject* g = house.world.CreateGameObject("Jugador");
    g->transform().setPosition({20, 1.05f, 20});
    auto* cc = g->AddComponent<CharacterController>();
    cc->setHeight(1.8f);
    cc->setRadius(0.4f);
    float heading = 0.0f;
    for (auto _ : state) {
        const glm::vec3 step(std::cos(heading) * 0.12f, -0.08f, std::sin(heading) * 0.12f);
        const std::uint32_t flags = cc->Move(step);
        if (flags & kCollisionSides) heading += 1.3f;
        heading += 0.01f;
        benchmark::DoNotOptimize(flags);
    }
}
BENCHMARK(BM_MoverMove)->Repetitions(5)->ReportAggregatesOnly(true);

// One physics step with 50 dynamic boxes resting in a pile, in the whole house.
void BM_Step50Bodies(benchmark::State& state) {
    House house;
    for (int i = 0; i < 50; ++i) {
        GameObject* g = house.world.CreateGameObject("Cuerpo");
        g->transform().setPosition({18.0f + static_cast<float>(i % 5) * 0.9f,
                                    0.5f + static_cast<float>(i / 5) * 1.1f,
                                    20.0f + static_cast<float>(i % 3) * 0.3f});
        g->AddComponent<BoxCollider>()->setSize(glm::vec3(0.5f));
        g->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 100; ++i) house.world.Step(0.02f);
    for (auto _ : state) house.world.Step(0.02f);
}
BENCHMARK(BM_Step50Bodies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Listens for triggers, as a zone or a player does; the other components on its object do not.
class Zona : public Behaviour {
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};
class Adorno : public Behaviour {
public:
    void Update() override {}
};

// One frame with 50 kinematic bodies standing in a trigger and nothing else, each object carrying a
// listener among other behaviours. Most of it is Bullet finding how deep each body sits in the trigger
// (GJK and EPA); gathering and delivering the 100 stays is a few per cent.
void BM_StepTriggerStays(benchmark::State& state) {
    struct {
        World world;
        PhysicsWorld physics{world};
    } house;
    GameObject* zona = house.world.CreateGameObject("Zona");
    zona->transform().setPosition({20, 1, 20});
    auto* box = zona->AddComponent<BoxCollider>();
    box->setSize({6, 2, 6});
    box->setIsTrigger(true);
    zona->AddComponent<Zona>();
    for (int i = 0; i < 50; ++i) {
        GameObject* g = house.world.CreateGameObject("Cuerpo");
        g->transform().setPosition({18.0f + static_cast<float>(i % 7) * 0.6f, 1.0f,
                                    18.0f + static_cast<float>(i / 7) * 0.6f});
        g->AddComponent<SphereCollider>()->setRadius(0.2f);
        g->AddComponent<Rigidbody>()->setIsKinematic(true);
        for (int k = 0; k < 3; ++k) g->AddComponent<Adorno>();
        g->AddComponent<Zona>();
    }
    for (int i = 0; i < 10; ++i) house.world.Step(0.02f);
    for (auto _ : state) house.world.Step(0.02f);
    benchmark::DoNotOptimize(zona->GetComponent<Zona>()->stays);
}
BENCHMARK(BM_StepTriggerStays)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
