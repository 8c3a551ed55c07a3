// Navigation: baking a house (targets: the bake within 500 ms, a path across it within 20 us).
#include <benchmark/benchmark.h>

#include "engine/navigation/NavMesh.h"

using namespace engine;

namespace {

// Two floors of 20 x 16 m in 2 m floor tiles, the upper one 3 m up with an opening over a ten-step
// stair (x 16.5..19.5) that climbs from z 6 to a landing at z 0..2; walls at x 5, 10, 15 and z 8 on both
// floors, each with doorways.
NavGeometry House(int* walkableBoxes) {
    NavGeometry g;
    const glm::mat4 id(1.0f);
    int boxes = 0;
    auto floor = [&](glm::vec3 c, glm::vec3 s) {
        g.AddBox(id, c, s, kNavAreaWalkable);
        ++boxes;
    };
    for (int storey = 0; storey < 2; ++storey) {
        const float top = storey * 3.0f;
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 8; ++z) {
                if (storey == 1 && x >= 8 && (z == 1 || z == 2)) continue;  // the stair opening
                floor({x * 2.0f + 1, top - 0.1f, z * 2.0f + 1}, {2, 0.2f, 2});
            }
        const float wallY = top + 1.4f;
        for (float wx : {5.0f, 10.0f, 15.0f}) {
            // Doorways at z 0.5..1.5 and 10..11.
            g.AddBox(id, {wx, wallY, 0.25f}, {0.2f, 2.8f, 0.5f}, kNavObstacle);
            g.AddBox(id, {wx, wallY, 5.75f}, {0.2f, 2.8f, 8.5f}, kNavObstacle);
            g.AddBox(id, {wx, wallY, 13.5f}, {0.2f, 2.8f, 5.0f}, kNavObstacle);
        }
        // Along z 8, doorways at x 2..3, 7..8, 12..13 and 17..18.
        for (float from = 0.0f; from < 20.0f; from += 5.0f) {
            const float a = from, b = from + 2.0f;
            g.AddBox(id, {(a + b) / 2, wallY, 8.0f}, {b - a, 2.8f, 0.2f}, kNavObstacle);
            g.AddBox(id, {from + 4.0f, wallY, 8.0f}, {2.0f, 2.8f, 0.2f}, kNavObstacle);
        }
    }
    for (int i = 0; i < 10; ++i) {
        const float rise = (i + 1) * 0.3f;
        floor({18.0f, rise / 2, 6.0f - i * 0.4f - 0.2f}, {3.0f, rise, 0.4f});
    }
    *walkableBoxes = boxes;
    return g;
}

NavBuildSettings Settings() {
    return NavBuildSettings{};
}

void BM_BakeHouse(benchmark::State& state) {
    int boxes = 0;
    const NavGeometry house = House(&boxes);
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Build(house, Settings());
        if (!mesh) {
            state.SkipWithError("bake failed");
            return;
        }
        polygons = mesh->polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["walkable_boxes"] = boxes;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

// From a corner of the ground floor to the same corner upstairs: across every room and up the stair.
void BM_PathAcrossHouse(benchmark::State& state) {
    int boxes = 0;
    auto mesh = NavMesh::Build(House(&boxes), Settings());
    if (!mesh) {
        state.SkipWithError("bake failed");
        return;
    }
    NavMeshPath path;
    const glm::vec3 from{1, 0, 15}, to{1, 3, 15};
    for (auto _ : state) {
        mesh->CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    if (path.status != NavMeshPathStatus::Complete) state.SkipWithError("no complete path across the house");
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["length_m"] = path.Length();
}
BENCHMARK(BM_PathAcrossHouse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
