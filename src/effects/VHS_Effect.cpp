#include "effects/VHS_Effect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace noche {

void VHS_Effect::Awake() {
    camara_ = gameObject().GetComponent<engine::Camera>();
    if (!camara_) engine::Log::Warning("VHS_Effect on \"" + gameObject().name() + "\": no Camera on the object");
    // A copy of its own: the noise walk lives on the material, and a shared asset would carry it from
    // one world (or one night) into the next.
    if (_VHS_Material) propio_ = std::make_unique<engine::Material>(*_VHS_Material);
    std::uint32_t semilla = world().seed() ^ 0x811C9DC5u;
    for (const unsigned char c : gameObject().name()) semilla = (semilla ^ c) * 16777619u;
    azar_.InitState(semilla ^ 0x5648u);
}

void VHS_Effect::OnEnable() {
    if (propio_ && primeraVez_) propio_->SetFloat("_OffsetPosY", _verticalOffset);
    primeraVez_ = false;
    Update();
}

// The pass is on the camera only while the quality level wants it: a level changed in the settings
// shows on the next image.
void VHS_Effect::Update() {
    const bool quiere = camara_ && propio_ && activoEnEsteNivel();
    if (quiere && !pasada_) {
        pasada_ = camara_->AddImageEffect(
            [this](engine::RenderTexture& origen, engine::RenderTexture* destino, engine::Renderer& r) {
                PrepararMaterial();
                r.Blit(origen, destino, propio_.get());
            });
    } else if (!quiere && pasada_) {
        OnDisable();
    }
}

void VHS_Effect::OnDisable() {
    if (camara_ && pasada_ && !camara_->IsDestroyed()) camara_->RemoveImageEffect(pasada_);
    pasada_ = 0;
}

void VHS_Effect::OnDestroy() { OnDisable(); }

bool VHS_Effect::activoEnEsteNivel() const { return engine::QualitySettings::GetQualityLevel() >= nivelMinimo; }

void VHS_Effect::PrepararMaterial() {
    engine::Material& m = *propio_;
    // Looked up by name every image, so a slider or the scene switching `_scan` shows on the next one.
    engine::Shader* shader = engine::Shader::Find(_scan ? "Hidden/VHSwithLines" : "Hidden/VHS");
    if (m.shader() != shader) m.setShader(shader);
    if (_scan) {
        m.SetColor("_ScanLinesColor", _scanLinesColor);
        m.SetFloat("_ScanLines", _adjustLines);
    }
    m.SetFloat("_OffsetDistortion", _OffsetDistortion);
    m.SetFloat("_OffsetColor", offsetColor);
    m.SetFloat("_OffsetNoiseX", azar_.Range(0.0f, 0.6f));
    m.SetTexture("_SecondaryTex", _VHSNoise);
    // A random walk: the tape's noise drifts rather than jumping.
    m.SetFloat("_OffsetNoiseY", m.GetFloat("_OffsetNoiseY") + azar_.Range(-0.03f, 0.03f));
    m.SetFloat("_Intensity", _textureIntensity);
    const float v = _verticalOffset;
    if (v > 0) {
        m.SetFloat("_OffsetPosY", v - azar_.Range(0.0f, v));
    } else if (v < 0) {
        m.SetFloat("_OffsetPosY", v + azar_.Range(0.0f, -v));
    } else {
        // Held still, the picture now and then rolls: a one-image jump of up to half the screen.
        m.SetFloat("_OffsetPosY", 0.0f);
        if (azar_.Range(0, 150) == 1) m.SetFloat("_OffsetPosY", azar_.Range(-0.5f, 0.5f));
    }
}

NOCHE_REGISTER(VHS_Effect, engine::Field("_VHS_Material", &VHS_Effect::_VHS_Material).Required(),
               engine::Field("_VHSNoise", &VHS_Effect::_VHSNoise).Required(),
               engine::Field("_textureIntensity", &VHS_Effect::_textureIntensity),
               engine::Field("_verticalOffset", &VHS_Effect::_verticalOffset),
               engine::Field("offsetColor", &VHS_Effect::offsetColor),
               engine::Field("_OffsetDistortion", &VHS_Effect::_OffsetDistortion),
               engine::Field("_scan", &VHS_Effect::_scan), engine::Field("_adjustLines", &VHS_Effect::_adjustLines),
               engine::Field("_scanLinesColor", &VHS_Effect::_scanLinesColor),
               engine::Field("nivelMinimo", &VHS_Effect::nivelMinimo))

}  // namespace noche
