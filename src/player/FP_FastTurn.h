#pragma once
// Quick turn: two buttons (or Q and E) swing the player round by turnAngle, a little every frame.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace noche {

class FP_FastTurn : public engine::SceneService<FP_FastTurn> {
    NOCHE_COMPONENT(FP_FastTurn)
public:
    // A turn is under way (read by whoever must not fight it).
    bool turn = false;

    float turnSpeed = 5.5f;
    float turnAngle = 180.0f;
    // The two on-screen buttons; they call LeftTurn and RightTurn by name.
    engine::GameObject* leftTurn = nullptr;
    engine::GameObject* rightTurn = nullptr;

    void LeftTurn();
    void RightTurn();

    void Update() override;

private:
    void TurnBy(float degrees);

    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace noche
