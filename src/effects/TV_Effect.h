#pragma once
// An old television over a camera's picture: a curved screen of coarse pixels and hard scan lines. A
// full-screen pass on every image the camera renders, through a copy of the scene's material with the
// shader "Hidden/TV".

#include <memory>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace noche {

class TV_Effect : public engine::Behaviour {
    NOCHE_COMPONENT(TV_Effect)
public:
    engine::Material* _TV_Material = nullptr;
    float _hardScan = 0;    // how sharp the dark lines between scan lines are (more negative: sharper)
    float _resolution = 0;  // screen pixels to one of the television's (below 1 counts as 1)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PrepararMaterial();
    engine::Material* material() const { return propio_.get(); }

private:
    engine::Camera* camara_ = nullptr;
    int pasada_ = 0;
    std::unique_ptr<engine::Material> propio_;
};

}  // namespace noche
