#pragma once
// Keeps a camera turned to an enemy's eyes, every frame after the animation (the scare scenes).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace noche {

class FovOnEnemy : public engine::Behaviour {
    NOCHE_COMPONENT(FovOnEnemy)
public:
    engine::Camera* mainCamera = nullptr;
    engine::Transform* ojos = nullptr;

    void LateUpdate() override;
};

}  // namespace noche
