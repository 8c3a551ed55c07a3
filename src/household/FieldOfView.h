#pragma once
// A sight cone for scenes to read: five times a second, whether the player stands within `radius`,
// inside `angle` degrees about the forward direction, with nothing of `obstructionMask` between.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class FieldOfView : public engine::Behaviour {
    NOCHE_COMPONENT(FieldOfView)
public:
    static constexpr float kEvery = 0.2f;

    float radius = 0.0f;
    float angle = 0.0f;
    engine::GameObject* playerRef = nullptr;
    engine::LayerMask targetMask;
    engine::LayerMask obstructionMask;
    bool canSeePlayer = false;

    void Start() override;
    void FieldOfViewCheck();

private:
    engine::Routine Watch();
    std::vector<engine::Collider*> found_;  // reused by every check
};

}  // namespace noche
