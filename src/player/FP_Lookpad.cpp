#include "player/FP_Lookpad.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace noche {

glm::vec2 FP_Lookpad::LookInput() const {
    return touchInput * world().time().deltaTime();
}

void FP_Lookpad::PointerDown(glm::vec2 position) {
    isPressed = true;
    prevDelta = dragInput = position;
}

void FP_Lookpad::Drag(glm::vec2 position) {
    dragInput = position;
}

void FP_Lookpad::EndDrag() {
    touchInput = glm::vec2(0.0f);
    isPressed = false;
}

// The look pad's finger is its own: the buttons under it never see it.
void FP_Lookpad::OnPointerDown(const engine::PointerEvent& e) {
    e.Use();
    PointerDown(e.position);
}

void FP_Lookpad::OnDrag(const engine::PointerEvent& e) {
    e.Use();
    Drag(e.position);
}

// Takes fingers but shows nothing.
void FP_Lookpad::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0.0f;
}

void FP_Lookpad::Update() {
    const float dt = world().time().deltaTime();
    // A paused frame has no speed to speak of.
    touchInput = dt > 0.0f ? (dragInput - prevDelta) / dt : glm::vec2(0.0f);
    prevDelta = dragInput;
}

NOCHE_REGISTER(FP_Lookpad)

}  // namespace noche
