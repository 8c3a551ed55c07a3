#pragma once
// Turns the body left and right and the head up and down from the look pad, with a head bob and a landing
// spring. Least form for now: the tuning fields and the level view on enabling; looking, the bob and the
// spring come with the touch controls.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace noche {

// Head-bob tuning and the camera it moves.
struct HeadBob {
    engine::Transform* MainCamera = nullptr;
    float BobFrequency = 1.5f;
    float BobHeight = 0.3f;
    float BobSwayAngle = 0.5f;
    float BobSideMovement = 0.05f;
    float heightSpeedMultiplier = 0.35f;
    float strideSpeedLengthen = 0.35f;
    float jumpLandMove = 1.0f;
    float jumpLandTilt = 10.0f;
};

class FP_CameraLook : public engine::Behaviour {
    NOCHE_COMPONENT(FP_CameraLook)
public:
    engine::Transform* PlayerHead = nullptr;
    float LookSensitivity = 4.5f;
    float ShootSensitivity = 1.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float Smooth = 25.0f;

private:
    [[maybe_unused]] glm::vec2 lookAt{0.0f};
    [[maybe_unused]] float sensitivity = 0.0f;

public:
    // Vertical look angle, degrees, positive up.
    float rotationY = 0.0f;
    HeadBob headBob;

    // Coming back from a cut-scene or a revival, the view starts level.
    void OnEnable() override;
};

}  // namespace noche

NOCHE_STRUCT(noche::HeadBob, engine::Member("MainCamera", &noche::HeadBob::MainCamera),
             engine::Member("BobFrequency", &noche::HeadBob::BobFrequency),
             engine::Member("BobHeight", &noche::HeadBob::BobHeight),
             engine::Member("BobSwayAngle", &noche::HeadBob::BobSwayAngle),
             engine::Member("BobSideMovement", &noche::HeadBob::BobSideMovement),
             engine::Member("heightSpeedMultiplier", &noche::HeadBob::heightSpeedMultiplier),
             engine::Member("strideSpeedLengthen", &noche::HeadBob::strideSpeedLengthen),
             engine::Member("jumpLandMove", &noche::HeadBob::jumpLandMove),
             engine::Member("jumpLandTilt", &noche::HeadBob::jumpLandTilt))
