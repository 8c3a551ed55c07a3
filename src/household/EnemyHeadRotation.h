#pragma once
// Turns its object about the vertical toward a target that is within `detectionRange` metres (measured
// flat), every frame after the animation.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class EnemyHeadRotation : public engine::Behaviour {
    NOCHE_COMPONENT(EnemyHeadRotation)
public:
    engine::Transform* target = nullptr;
    float rotationSpeed = 5.0f;
    float detectionRange = 10.0f;

    void LateUpdate() override;
};

}  // namespace noche
