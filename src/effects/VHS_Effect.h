#pragma once
// A worn VHS tape over a camera's picture: tape noise from a noise picture, the colours drifting apart,
// a ripple along the lines, a picture that jitters up and down and, when it is held still, now and
// then rolls. A full-screen pass on every image the camera renders, through its own copy of the scene's
// material, whose shader is "Hidden/VHSwithLines" with scan lines and "Hidden/VHS" without.
//
// The pass draws numbers of its own, seeded from the world's seed and the object's name: it runs only
// where something draws, so drawing from the world's sequence would make a headless night and a drawn
// one part ways.

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/io/Registry.h"

namespace engine {
class Camera;
class Material;
class Renderer;
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace noche {

class VHS_Effect : public engine::Behaviour {
    NOCHE_COMPONENT(VHS_Effect)
public:
    engine::Material* _VHS_Material = nullptr;
    engine::Texture2D* _VHSNoise = nullptr;
    float _textureIntensity = 0.713f;
    float _verticalOffset = 0.076f;  // amplitude of the jitter; its sign the direction
    float offsetColor = 0.0108f;
    float _OffsetDistortion = 1210.0f;
    bool _scan = false;
    float _adjustLines = 2.0f;
    glm::vec4 _scanLinesColor{0.0f};
    // The lowest quality level (0 Bajo, 1 Medio, 2 Alto) the pass runs at: a full-screen pass costs an
    // old phone more than the look is worth.
    int nivelMinimo = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the pass sets on the material before each image (public for the tests).
    void PrepararMaterial();
    // The material the pass draws with: the component's own copy of the scene's.
    engine::Material* material() const { return propio_.get(); }
    bool activoEnEsteNivel() const;
    bool pasadaEnLaCamara() const { return pasada_ != 0; }

private:
    engine::Camera* camara_ = nullptr;
    int pasada_ = 0;
    std::unique_ptr<engine::Material> propio_;
    engine::Random azar_;
    bool primeraVez_ = true;
};

}  // namespace noche
