#include "player/FP_Button.h"

#include "engine/core/World.h"

namespace noche {

glm::vec2 FP_Button::MoveInput() const {
    return touchInput * world().time().deltaTime();
}

void FP_Button::PointerDown(glm::vec2 position) {
    isPressed = true;
    toggle = !toggle;
    prevDelta = dragInput = position;
    StartCoroutine(WasClicked());
}

void FP_Button::Drag(glm::vec2 position) {
    dragInput = position;
}

void FP_Button::PointerUp() {
    touchInput = glm::vec2(0.0f);
    isPressed = false;
    StartCoroutine(WasReleased());
}

engine::Routine FP_Button::WasClicked() {
    clicked = true;
    co_await engine::NextFrame{};
    clicked = false;
}

engine::Routine FP_Button::WasReleased() {
    released = true;
    co_await engine::NextFrame{};
    released = false;
}

void FP_Button::Update() {
    const float dt = world().time().deltaTime();
    touchInput = dt > 0.0f ? (dragInput - prevDelta) / dt : glm::vec2(0.0f);
    prevDelta = dragInput;
}

NOCHE_REGISTER(FP_Button, engine::Field("defaultAlpha", &FP_Button::defaultAlpha),
               engine::Field("activeAlpha", &FP_Button::activeAlpha),
               engine::Field("Interactable", &FP_Button::Interactable),
               engine::Field("Dynamic", &FP_Button::Dynamic))

}  // namespace noche
