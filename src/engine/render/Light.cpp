/*
 * Registers Light's fields by name and turns them into the LightData the renderer reads, pulling
 * out-of-range values back into limits.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

NOCHE_ENUM_NAMES(engine::LightType, "Spot", "Directional", "Point")

namespace engine {

NOCHE_REGISTER(Light,
    engine::Field("type", &Light::type),
    engine::Field("color", &Light::color),
    engine::Field("intensity", &Light::intensity),
    engine::Field("range", &Light::range),
    engine::Field("spotAngle", &Light::spotAngle),
    engine::Field("windowCookie", &Light::windowCookie))

LightData Light::data() const {
    LightData d;
    int t = static_cast<int>(type);
    d.type = t >= 0 && t <= 2 ? t : static_cast<int>(LightType::Point);  // a stray number from a file
    d.position = transform().position();
    d.direction = transform().forward();
    d.colour = glm::vec3(color) * std::max(intensity, 0.0f);
    d.range = std::max(range, 0.0001f);
    d.windowCookie = windowCookie && type == LightType::Spot;
    // Half the full cone, as a cosine: 30 degrees gives cos 15, about 0.966. The clamp keeps the
    // half angle within 0.5 to 89.5 degrees, so the cosine stays above 0.
    d.spotCos = std::cos(glm::radians(std::clamp(spotAngle, 1.0f, 179.0f) * 0.5f));
    return d;
}

}  // namespace engine
