#pragma once
// A light. Each renderer is lit by the few lights that matter most to it: directional ones first, then
// the point and spot lights that reach deepest into its box for their range (at most QualitySettings'
// pixel light count).
//
// A window's moonlight is a Spot light just inside the glass, aimed through the room, with windowCookie.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

class Light : public Behaviour {
    NOCHE_COMPONENT(Light)
public:
    LightType type = LightType::Point;
    glm::vec4 color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone, degrees
    // A spot light shaped as moonlight through a window: a square of four panes split by a cross of
    // bars, in place of the round cone. The window's bars run along the world's up and the sideways.
    bool windowCookie = false;

    LightData data() const;
};

}  // namespace engine
