/*
 * Turns button on in the frame the E key goes down; it stays on, as nothing here hides it.
 */
#include "menu/PCButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace noche {

void PCButton::Update() {
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (button && input && input->GetKeyDown("E")) button->SetActive(true);
}

NOCHE_REGISTER(PCButton, engine::Field("button", &PCButton::button))

}  // namespace noche
