#pragma once
// A scene's lighting mood: fog and ambient light, handed to the world's renderer when the scene loads.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/render/Renderer.h"

namespace noche {

class AjustesRender : public engine::Behaviour {
    NOCHE_COMPONENT(AjustesRender)
public:
    bool fog = true;
    engine::FogMode fogMode = engine::FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.05f, 0.05f, 0.07f, 1.0f};
    float fogDensity = 0.08f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 30.0f;
    glm::vec4 ambientLight{0.08f, 0.08f, 0.1f, 1.0f};

    void Awake() override;
};

}  // namespace noche
