// What the camera's tape look costs: a frame of the house at Medio drawn for real (the GL backend at
// 1280x720 offscreen, Mesa's software renderer here) with the VHS pass on and off, and the pass alone on
// an empty view at full resolution, against a plain copy. The difference is the pass's share of a frame.
#include <benchmark/benchmark.h>

#include <memory>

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

// The pass alone: one full-screen image through "Hidden/VHSwithLines" (the house's), or through a copy.
void BM_PasadaSola(benchmark::State& state) {
    std::string error;
    RenderAssets::Configure(NOCHE_ASSETS_DIR);
    auto gl = GLRenderer::Create({.size = {1280, 720}, .offscreen = true}, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    RenderTexture origen(1280, 720), destino(1280, 720);
    Material vhs(Shader::Find("Hidden/VHSwithLines"));
    vhs.SetTexture("_SecondaryTex", dynamic_cast<Texture2D*>(Assets::Get("Texture2D", "ruido_vhs")));
    vhs.SetFloat("_Intensity", 0.15f);
    vhs.SetFloat("_OffsetColor", 0.0018f);
    vhs.SetFloat("_OffsetDistortion", 1210);
    vhs.SetColor("_ScanLinesColor", {0, 0, 0, 0.22f});
    vhs.SetFloat("_ScanLines", 3);
    const Material* material = state.range(0) ? &vhs : nullptr;
    gl->Blit(origen, &destino, material, glm::ivec4(0));
    gl->Finish();
    for (auto _ : state) {
        gl->Blit(origen, &destino, material, glm::ivec4(0));
        gl->Finish();
    }
    state.SetLabel(state.range(0) ? "VHS" : "copy");
}
BENCHMARK(BM_PasadaSola)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
