#pragma once
// What the movement and the camera look read from the on-screen controls. Every query answers false or
// zero while its control is not assigned.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "player/FP_Button.h"
#include "player/FP_Joystick.h"
#include "player/FP_Lookpad.h"

namespace noche {

// The on-screen controls of one player, set in the scene.
struct Inputs {
    FP_Joystick* moveJoystick = nullptr;
    FP_Lookpad* lookPad = nullptr;
    FP_Button* runButton = nullptr;
    FP_Button* jumpButton = nullptr;
    FP_Button* crouchButton = nullptr;
    FP_Button* shotButton = nullptr;
    FP_Button* reloadButton = nullptr;
};

class FP_Input : public engine::Behaviour {
    NOCHE_COMPONENT(FP_Input)
public:
    bool UseMobileInput = true;
    Inputs mobileInputs;

    glm::vec3 MoveInput() const;
    glm::vec2 LookInput() const;
    glm::vec2 ShotInput() const;
    bool Run() const;
    bool Jump() const;
    bool Shoot() const;
    bool Crouch() const;
    bool Reload() const;

    void Awake() override;
};

}  // namespace noche

NOCHE_STRUCT(noche::Inputs, engine::Member("moveJoystick", &noche::Inputs::moveJoystick),
             engine::Member("lookPad", &noche::Inputs::lookPad),
             engine::Member("runButton", &noche::Inputs::runButton),
             engine::Member("jumpButton", &noche::Inputs::jumpButton),
             engine::Member("crouchButton", &noche::Inputs::crouchButton),
             engine::Member("shotButton", &noche::Inputs::shotButton),
             engine::Member("reloadButton", &noche::Inputs::reloadButton))
