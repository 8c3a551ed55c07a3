// A frame of a furnished room: ~300 mesh renderers under a few lights, drawn by the GL backend at
// 1280x720 offscreen (Mesa's software renderer here), and the same frame through the null backend to
// show what the render system itself costs per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"

using namespace engine;

namespace {

// The renderers hold raw pointers to the meshes and materials owned here, so a Room must stay
// alive for as long as its world is rendered. Both benchmarks declare it after the world and
// before the render system.
struct Room {
    explicit Room(World& world, int renderers) {
        RenderAssets::Configure(NOCHE_ASSETS_DIR);
        const char* shaders[] = {"Standard", "Standard", "Unlit/Color"};
        for (int i = 0; i < 8; ++i) {
            // Standard is listed twice, so of the eight materials only i = 2 and i = 5 get
            // Unlit/Color.
            auto m = std::make_unique<Material>(Shader::Find(shaders[i % 3]));
            // Red climbs from 0.3 to 0.86 while blue falls from 0.7 to 0.35, so no two materials
            // have the same colour.
            m->setColor({0.3f + 0.08f * static_cast<float>(i), 0.5f, 0.7f - 0.05f * static_cast<float>(i), 1});
            materials.push_back(std::move(m));
        }
        auto* cam = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
        cam->transform().setPosition({0, 1.6f, -12});
        cam->transform().setEulerAngles({8, 0, 0});
        auto* sun = world.CreateGameObject("Sol")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->transform().setEulerAngles({50, 30, 0});
        for (int i = 0; i < 6; ++i) {
            auto* l = world.CreateGameObject("Lampara")->AddComponent<Light>();
            l->transform().setPosition({-10.0f + 4.0f * static_cast<float>(i), 2.5f, static_cast<float>(i % 3) * 5.0f});
            l->range = 6;
        }
        Mesh* meshes[] = {&cube, &sphere, &cylinder};
        for (int i = 0; i < renderers; ++i) {
            auto* r = world.CreateGameObject("Mueble")->AddComponent<MeshRenderer>();
            // Three meshes and eight materials share no common factor, so a pairing comes back
            // only after 24 renderers.
            r->mesh = meshes[i % 3];
            r->materials = {materials[static_cast<std::size_t>(i) % materials.size()].get()};
            // Rows of twenty along x, 1.25 apart, with a new row every 1.5 in z: i = 299 is column
            // 19 of row 14, at x = 11.75 and z = 21.
            r->transform().setPosition({-12.0f + static_cast<float>(i % 20) * 1.25f, 0.5f, static_cast<float>(i / 20) * 1.5f});
            r->transform().setEulerAngles({0, static_cast<float>(i * 17), 0});
        }
    }
    Mesh cube = Mesh::Cube();
    Mesh sphere = Mesh::Sphere();
    Mesh cylinder = Mesh::Cylinder();
    std::vector<std::unique_ptr<Material>> materials;
};

void BM_RenderFrameGLOffscreen(benchmark::State& state) {
    std::string error;
    auto gl = GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    World world;
    Room room(world, static_cast<int>(state.range(0)));
    RenderSystem render(*gl);
    render.Render(world);  // uploads and shader builds happen once, outside the timing
    gl->Finish();
    for (auto _ : state) {
        render.Render(world);
        // Waiting here keeps the drawing itself inside the timing, not just the handing over of
        // commands.
        gl->Finish();
    }
    state.counters["draws"] = gl->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(gl->stats().triangles);
    state.SetLabel(gl->driverDescription());
}
// Wall time is reported because the software renderer can draw on threads of its own, whose work
// this thread's CPU time would miss.
BENCHMARK(BM_RenderFrameGLOffscreen)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrameNull(benchmark::State& state) {
    NullRenderer null({1280, 720});
    World world;
    Room room(world, static_cast<int>(state.range(0)));
    RenderSystem render(null);
    for (auto _ : state) render.Render(world);
    state.counters["draws"] = null.stats().drawCalls;
}
// 300 matches the GL benchmark for comparison; 3000 shows how the cost grows with ten times the
// renderers.
BENCHMARK(BM_RenderFrameNull)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
