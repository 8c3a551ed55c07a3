#include "player/SC_FPSController.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Registry.h"
#include "player/FP_Controller.h"

namespace noche {

// There is no pointer to lock or hide headless; the windowed game does that when it has a window.
void SC_FPSController::OnEnable() {
    rotationX = 0.0f;
}

void SC_FPSController::OnDisable() {
    if (crouchBody) crouchBody->MovedBy(characterController ? characterController->collisionFlags() : 0u,
                                        false, false);
}

void SC_FPSController::Start() {
    characterController = GetComponent<engine::CharacterController>();
    crouchBody = GetComponent<FP_Controller>();
}

void SC_FPSController::Crouch(float dt) {
    if (!crouchBody) return;
    if (characterController->isGrounded()) crouchBody->EaseCrouch(dt);
    if (playerCamera) crouchBody->PlaceHead(*playerCamera);
}

void SC_FPSController::Update() {
    if (!characterController) return;
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    const float dt = world().time().deltaTime();
    // Time stands still (the pause panel): the body stays, and the mouse turns nothing.
    if (dt <= 0.0f) return;
    auto axis = [input](const char* name) { return input ? input->GetAxis(name) : 0.0f; };

    const glm::vec3 forward = transform().forward();
    const glm::vec3 right = transform().right();
    Crouch(dt);
    // Down, or still coming up under something low: the crouch's own pace.
    const bool low =
        crouchBody && ((crouchBody->crouch && crouchBody->canCrouch) || crouchBody->CrouchDrop() > 0.05f);
    const bool isRunning = input && input->GetKey("LeftShift");
    const float pace = low ? crouchBody->crouchSpeed : isRunning ? runningSpeed : walkingSpeed;
    const float speedForward = canMove ? pace * axis("Vertical") : 0.0f;
    const float speedRight = canMove ? pace * axis("Horizontal") : 0.0f;

    // In the air the vertical speed carries over from frame to frame; on the ground it starts again.
    const float vertical = moveDirection.y;
    moveDirection = forward * speedForward + right * speedRight;
    const bool grounded = characterController->isGrounded();
    const bool jumps = input && input->GetButton("Jump") && canMove && grounded;
    moveDirection.y = jumps ? jumpSpeed : grounded ? 0.0f : vertical - gravity * dt;
    glm::vec3 displacement = moveDirection * dt;
    // Staying on the ground, the body is pressed onto the floor a few centimetres, whatever the frame
    // rate: a small step down or a floor met just below is no fall (and makes no landing).
    constexpr float kApoyo = 0.05f;
    if (grounded && !jumps) displacement.y -= kApoyo;
    const std::uint32_t flags = characterController->Move(displacement);
    if (crouchBody) crouchBody->MovedBy(flags, jumps, speedForward != 0.0f || speedRight != 0.0f);

    if (canMove) {
        rotationX = std::clamp(rotationX - axis("Mouse Y") * lookSpeed, -lookXLimit, lookXLimit);
        if (playerCamera) playerCamera->setLocalEulerAngles({rotationX, 0.0f, 0.0f});
        transform().setRotation(transform().rotation() *
                                engine::QuatFromEuler({0.0f, axis("Mouse X") * lookSpeed, 0.0f}));
    }
}

NOCHE_REGISTER(SC_FPSController, engine::Field("walkingSpeed", &SC_FPSController::walkingSpeed),
               engine::Field("runningSpeed", &SC_FPSController::runningSpeed),
               engine::Field("jumpSpeed", &SC_FPSController::jumpSpeed),
               engine::Field("gravity", &SC_FPSController::gravity),
               engine::Field("playerCamera", &SC_FPSController::playerCamera).Required(),
               engine::Field("lookSpeed", &SC_FPSController::lookSpeed),
               engine::Field("lookXLimit", &SC_FPSController::lookXLimit),
               engine::Field("canMove", &SC_FPSController::canMove))

}  // namespace noche
