#pragma once
// Turns the body left and right and the head up and down from the look pad (and the shoot button's
// drag), and moves the camera with a head bob, a landing spring and the footsteps' cadence. The player's
// lifecycle switches it off during death, revival and scripted moves; switching it on levels the view.
// It has the player with either controller: the bob and the steps follow the body whoever moves it, and
// it turns the view only while the touch controller (FP_Controller) has the player.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"
#include "player/HeadBob.h"

namespace engine {
class AudioSource;
}

namespace noche {

class FP_Input;
class FP_Controller;
class FP_FootSteps;

class FP_CameraLook : public engine::Behaviour {
    NOCHE_COMPONENT(FP_CameraLook)
public:
    engine::Transform* PlayerHead = nullptr;
    // The player's setting (data-store key "s") replaces it when there is one.
    static constexpr float kLookSensitivityInicial = 4.5f;
    float LookSensitivity = kLookSensitivityInicial;
    float ShootSensitivity = 1.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float Smooth = 25.0f;

private:
    glm::vec2 lookAt{0.0f};
    float sensitivity = 0.0f;

public:
    // Vertical look angle, degrees, positive up.
    float rotationY = 0.0f;
    HeadBob headBob;

    // The touch look takes over the view where another left it: `inclinacion` degrees, positive down.
    void TakeView(float inclinacion);

    // Read by tests and the debug overlay.
    float HeadBobFade() const { return headBobFade; }
    float HeadBobCycle() const { return headBobCycle; }

    void Awake() override;
    // Coming back from a cut-scene or a revival, the view starts level.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Look();
    // The bob's state, every physics step; the camera takes the pose late in the frame.
    void Bob(float dt);

    glm::vec3 originalLocalPos{0.0f};
    float nextStepTime = 0.5f;
    float headBobCycle = 0.0f;
    float headBobFade = 0.0f;
    float springPos = 0.0f;
    float springVelocity = 0.0f;
    float springElastic = 1.1f;
    float springDampen = 0.8f;
    float springVelocityThreshold = 0.05f;
    float springPositionThreshold = 0.05f;
    glm::vec3 prevPosition{0.0f};
    glm::vec3 prevVelocity{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 velocityChange{0.0f};
    bool prevGrounded = true;
    float flatVelocity = 0.0f;
    float strideLengthen = 0.0f;
    float bobFactor = 0.0f;
    float bobSwayFactor = 0.0f;
    float speedHeightFactor = 0.0f;
    float xPos = 0.0f, yPos = 0.0f, xTilt = 0.0f, zTilt = 0.0f;
    float InputX = 0.0f, InputY = 0.0f;
    engine::AudioSource* audioSource = nullptr;
    FP_Input* playerInput = nullptr;
    FP_Controller* playerController = nullptr;
    FP_FootSteps* footSteps = nullptr;
    bool started_ = false;
};

}  // namespace noche
