/*
 * Passes each query straight to one on-screen control and keeps no input state between calls. The
 * shot button answers two of them, a direction and a pressed flag.
 */
#include "player/FP_Input.h"

namespace noche {

// The game is played on a phone: movement and look come only from the on-screen controls.
void FP_Input::Awake() {
    // Overwrites whatever the registered field held; the queries below do not read it.
    UseMobileInput = true;
}

glm::vec3 FP_Input::MoveInput() const {
    return mobileInputs.moveJoystick ? mobileInputs.moveJoystick->MoveInput() : glm::vec3(0.0f);
}

glm::vec2 FP_Input::LookInput() const {
    return mobileInputs.lookPad ? mobileInputs.lookPad->LookInput() : glm::vec2(0.0f);
}

glm::vec2 FP_Input::ShotInput() const {
    return mobileInputs.shotButton ? mobileInputs.shotButton->MoveInput() : glm::vec2(0.0f);
}

bool FP_Input::Run() const {
    return mobileInputs.runButton && mobileInputs.runButton->IsPressed();
}
bool FP_Input::Jump() const {
    return mobileInputs.jumpButton && mobileInputs.jumpButton->IsPressed();
}
bool FP_Input::Shoot() const {
    return mobileInputs.shotButton && mobileInputs.shotButton->IsPressed();
}
// Answers from the button's Toggle(), where Run, Jump and Shoot ask IsPressed().
bool FP_Input::Crouch() const {
    return mobileInputs.crouchButton && mobileInputs.crouchButton->Toggle();
}
// Follows the button's OnRelease(), not its pressed state.
bool FP_Input::Reload() const {
    return mobileInputs.reloadButton && mobileInputs.reloadButton->OnRelease();
}

NOCHE_REGISTER(FP_Input, engine::Field("UseMobileInput", &FP_Input::UseMobileInput),
               engine::Field("mobileInputs", &FP_Input::mobileInputs))

}  // namespace noche
