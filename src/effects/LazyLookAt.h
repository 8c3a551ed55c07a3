#pragma once
// Turns its object smoothly toward a point `lookAhead` units along the target's own X axis.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace noche {

class LazyLookAt : public engine::Behaviour {
    NOCHE_COMPONENT(LazyLookAt)
public:
    engine::Transform* lookAt = nullptr;
    float smooth = 5.0f;
    float lookAhead = 0.0f;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    glm::quat lastRotation{1, 0, 0, 0};
    glm::quat goalRotation{1, 0, 0, 0};
};

}  // namespace noche
