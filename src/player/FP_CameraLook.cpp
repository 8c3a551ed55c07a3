#include "player/FP_CameraLook.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/CentroDeDatos.h"
#include "player/FP_Controller.h"
#include "player/FP_FootSteps.h"
#include "player/FP_Input.h"

namespace noche {

namespace {
// Local pitch as a signed angle, so a head looking up reads negative rather than near 360.
float SignedPitch(const engine::Transform& t) {
    float x = t.localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}
}  // namespace

void FP_CameraLook::Awake() {
    // Set in the options; 0 means never set.
    if (const float guardada = CentroDeDatos(world()).CargarFloat("s"); guardada > 0.0f) LookSensitivity = guardada;
    if (headBob.MainCamera) headBob.MainCamera->gameObject().setTag("MainCamera");
}

void FP_CameraLook::OnEnable() {
    rotationY = 0.0f;
    // Input smoothed before the switch-off would tilt the levelled view again.
    lookAt = glm::vec2(0.0f);
    // Where the body stands now, or the first step after a teleport would read as a huge speed.
    if (started_) {
        prevPosition = transform().position();
        prevVelocity = velocity = glm::vec3(0.0f);
    }
}

void FP_CameraLook::Start() {
    // Also here for players built in code, whose camera is set after creation.
    if (headBob.MainCamera) headBob.MainCamera->gameObject().setTag("MainCamera");
    if (PlayerHead) rotationY = -SignedPitch(*PlayerHead);
    playerController = GetComponent<FP_Controller>();
    footSteps = GetComponent<FP_FootSteps>();
    playerInput = GetComponent<FP_Input>();
    if (headBob.MainCamera) originalLocalPos = headBob.MainCamera->localPosition();
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<engine::AudioSource>();
    prevPosition = transform().position();
    started_ = true;
}

void FP_CameraLook::OnDisable() {
    // Whoever has the camera next (a cut-scene, the keyboard controller) finds it at rest.
    if (started_ && headBob.MainCamera) {
        headBob.MainCamera->setLocalPosition(originalLocalPos);
        headBob.MainCamera->setLocalEulerAngles(glm::vec3(0.0f));
    }
}

void FP_CameraLook::LateUpdate() {
    Look();
    if (playerController && PlayerHead) playerController->PlaceHead(*PlayerHead);
    // Late, after the camera rig's animation has put the camera back at rest, and just before drawing: the
    // picture, and the view ray of the next frame, see the pose the bob left.
    if (headBob.MainCamera) {
        headBob.MainCamera->setLocalPosition(originalLocalPos + glm::vec3(xPos, yPos, 0.0f));
        headBob.MainCamera->setLocalEulerAngles({xTilt, 0.0f, zTilt});
    }
}

void FP_CameraLook::TakeView(float inclinacion) {
    rotationY = -inclinacion;
    lookAt = glm::vec2(0.0f);
}

void FP_CameraLook::Look() {
    if (!playerController || !playerController->canControl || !playerController->isActiveAndEnabled()) return;
    // Time stands still (the pause panel): the view stays, and no look carries on from before.
    if (world().time().deltaTime() <= 0.0f) return;
    const glm::vec2 look = playerInput ? playerInput->LookInput() : glm::vec2(0.0f);
    const glm::vec2 shot = playerInput ? playerInput->ShotInput() : glm::vec2(0.0f);
    InputX = look.x + shot.x;
    InputY = look.y + shot.y;
    sensitivity = playerInput && playerInput->Shoot() ? ShootSensitivity : LookSensitivity;

    const float t = std::clamp(Smooth * world().time().deltaTime(), 0.0f, 1.0f);
    lookAt.x += (InputX - lookAt.x) * t;
    lookAt.y += (InputY - lookAt.y) * t;

    transform().Rotate({0.0f, lookAt.x * sensitivity / 10.0f, 0.0f});
    rotationY = std::clamp(rotationY + lookAt.y * sensitivity / 10.0f, minimumY, maximumY);
    if (PlayerHead) {
        const float yaw = PlayerHead->localEulerAngles().y;
        PlayerHead->setLocalEulerAngles({-rotationY, yaw, 0.0f});
    }
}

void FP_CameraLook::FixedUpdate() {
    const float dt = world().time().deltaTime();
    if (dt > 0.0f) Bob(dt);
}

void FP_CameraLook::Bob(float dt) {
    const glm::vec3 position = transform().position();
    velocity = (position - prevPosition) / dt;
    velocityChange = velocity - prevVelocity;
    prevPosition = position;
    prevVelocity = velocity;

    // Landing spring: a sudden stop of a fall dips the camera and lets it spring back.
    springVelocity = (springVelocity - velocityChange.y - springPos * springElastic) * springDampen;
    springPos = std::clamp(springPos + springVelocity * dt, -0.3f, 0.3f);
    if (std::abs(springVelocity) < springVelocityThreshold && std::abs(springPos) < springPositionThreshold)
        springVelocity = springPos = 0.0f;

    flatVelocity = glm::length(glm::vec3(velocity.x, 0.0f, velocity.z));
    strideLengthen = 1.0f + flatVelocity * headBob.strideSpeedLengthen;
    if (headBob.BobFrequency > 0.0f)
        headBobCycle += (flatVelocity / strideLengthen) * (dt / headBob.BobFrequency);

    const float phase = 2.0f * glm::pi<float>() * headBobCycle;
    bobFactor = std::sin(phase);
    bobSwayFactor = std::sin(phase + glm::half_pi<float>());
    bobFactor = 1.0f - (bobFactor * 0.5f + 1.0f);
    bobFactor *= bobFactor;

    const float fadeTarget = flatVelocity < 0.1f ? 0.0f : 1.0f;
    headBobFade += (fadeTarget - headBobFade) * std::clamp(dt, 0.0f, 1.0f);
    speedHeightFactor = 1.0f + flatVelocity * headBob.heightSpeedMultiplier;

    // The sideways sway fades out at rest like the rest of the bob: standing still, the camera is centred.
    xPos = -headBob.BobSideMovement * bobSwayFactor * headBobFade;
    yPos = bobFactor * headBob.BobHeight * headBobFade * speedHeightFactor + springPos * headBob.jumpLandMove;
    xTilt = -springPos * headBob.jumpLandTilt;
    zTilt = bobSwayFactor * headBob.BobSwayAngle * headBobFade;

    if (!playerController) return;
    if (playerController->IsGrounded()) {
        if (headBobCycle > nextStepTime) {
            nextStepTime = headBobCycle + 0.6f;
            if (footSteps) {
                if (prevGrounded)
                    footSteps->PlayFootstepSounds(audioSource);
                else
                    footSteps->ResetFootstepSounds(audioSource);
            }
        }
        prevGrounded = true;
    } else {
        prevGrounded = false;
    }
}

NOCHE_REGISTER(FP_CameraLook, engine::Field("PlayerHead", &FP_CameraLook::PlayerHead).Required(),
               engine::Field("LookSensitivity", &FP_CameraLook::LookSensitivity),
               engine::Field("ShootSensitivity", &FP_CameraLook::ShootSensitivity),
               engine::Field("minimumY", &FP_CameraLook::minimumY),
               engine::Field("maximumY", &FP_CameraLook::maximumY),
               engine::Field("Smooth", &FP_CameraLook::Smooth),
               engine::Field("rotationY", &FP_CameraLook::rotationY),
               engine::Field("headBob", &FP_CameraLook::headBob))

}  // namespace noche
