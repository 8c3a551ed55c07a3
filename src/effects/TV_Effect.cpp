/*
 * Hooks a full-screen pass onto the object's camera while enabled. Awake must run first, since
 * OnEnable registers nothing without the camera and the material copy it prepares. A non-zero
 * `pasada_` marks a registered pass, which keeps a second enable from adding another.
 */
#include "effects/TV_Effect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace noche {

void TV_Effect::Awake() {
    camara_ = gameObject().GetComponent<engine::Camera>();
    if (!camara_) engine::Log::Warning("TV_Effect on \"" + gameObject().name() + "\": no Camera on the object");
    // The pass writes its settings into this copy, so the shared material keeps its own values.
    if (_TV_Material) propio_ = std::make_unique<engine::Material>(*_TV_Material);
}

void TV_Effect::OnEnable() {
    if (!camara_ || !propio_ || pasada_) return;
    pasada_ = camara_->AddImageEffect(
        [this](engine::RenderTexture& origen, engine::RenderTexture* destino, engine::Renderer& r) {
            PrepararMaterial();
            r.Blit(origen, destino, propio_.get());
        });
}

void TV_Effect::OnDisable() {
    // The pass captures `this`, so it has to leave the camera before this component goes.
    if (camara_ && pasada_ && !camara_->IsDestroyed()) camara_->RemoveImageEffect(pasada_);
    pasada_ = 0;
}

void TV_Effect::OnDestroy() { OnDisable(); }

// Runs for every image, so a changed field shows on the next one.
void TV_Effect::PrepararMaterial() {
    engine::Shader* shader = engine::Shader::Find("Hidden/TV");
    if (propio_->shader() != shader) propio_->setShader(shader);
    propio_->SetFloat("hardScan", _hardScan);
    propio_->SetFloat("resScale", _resolution);
}

NOCHE_REGISTER(TV_Effect, engine::Field("_TV_Material", &TV_Effect::_TV_Material).Required(),
               engine::Field("_hardScan", &TV_Effect::_hardScan),
               engine::Field("_resolution", &TV_Effect::_resolution))

}  // namespace noche
