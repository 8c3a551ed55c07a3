// What the camera's tape look costs: a frame of the house at Medio drawn for real (the GL backend at
// 1280x720 offscreen, Mesa's software renderer here) with the VHS pass on and off, and the pass alone on
// an empty view at full resolution, against a plain copy. The difference is the pass's share of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "effects/VHS_Effect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/GLRenderer.h"
#include "LaCasa.h"

using namespace engine;

namespace {

void BM_CasaConCinta(benchmark::State& state) {
    std::string error;
    auto gl = GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    noche::banco::LaCasa casa(*gl);
    if (!casa.ok || !casa.Cargar()) {
        state.SkipWithError(casa.message.c_str());
        return;
    }
    casa.Pasar(8.0f);
    QualitySettings::SetQualityLevel(1);
    auto* vhs = casa.world.FindObjectOfType<noche::VHS_Effect>();
    if (!vhs) {
        state.SkipWithError("the house has no VHS pass");
        return;
    }
    // 0: no pass; 1: the VHS pass; 2: a plain copy in its place (what the camera's extra images cost).
    vhs->setEnabled(state.range(0) == 1);
    if (state.range(0) == 2) vhs->GetComponent<Camera>()->AddImageEffect(static_cast<Material*>(nullptr));
    casa.world.Step(1 / 60.0f);  // the pass joins or leaves the camera; its images are made once
    gl->Finish();
    for (auto _ : state) {
        casa.render.Render(casa.world);
        gl->Finish();
    }
    state.counters["blits"] = gl->stats().blits;
    const char* const nombres[] = {"no pass", "VHS", "copy pass"};
    state.SetLabel(nombres[state.range(0)]);
}
BENCHMARK(BM_CasaConCinta)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The pass alone on a full-resolution image through "Hidden/VHSwithLines" with the house's values, and a
// plain copy of the same image, taken in turns within each iteration so a busy machine weighs on both
// alike; the counters are the medians of each (ms). Argument 1 reads a three-quarter image and stretches
// it over the screen, as Medio does.
double Mediana(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_PasadaSola(benchmark::State& state) {
    std::string error;
    RenderAssets::Configure(NOCHE_ASSETS_DIR);
    auto gl = GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    const bool estirada = state.range(0) == 1;
    RenderTexture origen(estirada ? 960 : 1280, estirada ? 540 : 720), destino(1280, 720);
    Material vhs(Shader::Find("Hidden/VHSwithLines"));
    vhs.SetTexture("_SecondaryTex", dynamic_cast<Texture2D*>(Assets::Get("Texture2D", "ruido_vhs")));
    vhs.SetFloat("_Intensity", 0.15f);
    vhs.SetFloat("_OffsetColor", 0.0018f);
    vhs.SetFloat("_OffsetDistortion", 1210);
    vhs.SetFloat("_OffsetPosY", 0.001f);
    vhs.SetColor("_ScanLinesColor", {0, 0, 0, 0.22f});
    vhs.SetFloat("_ScanLines", 3);
    // Wall time, and the time this thread worked: with LP_NUM_THREADS=0 Mesa draws on this thread, so
    // the second is the pass's work whatever else the machine is doing.
    struct Tiempo {
        double real, cpu;
    };
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    auto pasada = [&](const Material* m) {
        const double c0 = cpu();
        const auto t0 = std::chrono::steady_clock::now();
        gl->Blit(origen, &destino, m, glm::ivec4(0));
        gl->Finish();
        return Tiempo{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                      cpu() - c0};
    };
    pasada(nullptr);
    pasada(&vhs);
    std::vector<double> copias, cintas, copiasCpu, cintasCpu;
    auto anotar = [](Tiempo t, std::vector<double>& real, std::vector<double>& enCpu) {
        real.push_back(t.real);
        enCpu.push_back(t.cpu);
    };
    bool cintaPrimero = false;
    for (auto _ : state) {
        if (cintaPrimero) anotar(pasada(&vhs), cintas, cintasCpu);
        anotar(pasada(nullptr), copias, copiasCpu);
        if (!cintaPrimero) anotar(pasada(&vhs), cintas, cintasCpu);
        cintaPrimero = !cintaPrimero;
    }
    state.counters["copy_ms"] = Mediana(copias);
    state.counters["vhs_ms"] = Mediana(cintas);
    state.counters["copy_cpu_ms"] = Mediana(copiasCpu);
    state.counters["vhs_cpu_ms"] = Mediana(cintasCpu);
    state.SetLabel(std::string(estirada ? "960x540 -> 1280x720" : "1280x720") + " on " + (gl->isES() ? "ES" : "GL 3.3"));
}
BENCHMARK(BM_PasadaSola)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
