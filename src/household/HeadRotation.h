#pragma once
// Turns its object (a head) toward `lookAt`, or along the main camera's view when it has none, within
// limits: yaw between left and right, pitch between up and down (degrees, up negative), each angle
// reached with a critically damped smoothing of `rotationSpeed` seconds. Runs after the animation.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class HeadRotation : public engine::Behaviour {
    NOCHE_COMPONENT(HeadRotation)
public:
    engine::Transform* lookAt = nullptr;
    float rotationSpeed = 0.25f;
    glm::vec4 limitLeftRightUpDown{-80.0f, 80.0f, -45.0f, 45.0f};
    float rxVel = 0.0f;
    float ryVel = 0.0f;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Transform* mainCamera_ = nullptr;
};

}  // namespace noche
