#pragma once
// Turns its object about the world's vertical by the mouse's sideways movement.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class CameraRotation : public engine::Behaviour {
    NOCHE_COMPONENT(CameraRotation)
public:
    float rotationSpeed = 1.0f;

    void Update() override;
};

}  // namespace noche
