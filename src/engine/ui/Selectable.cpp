/*
 * Keeps a widget's tint in step with its state. Pointer handlers set pressed_, derived widgets set
 * selected_, and ApplyTint turns the resulting state into the graphic's crossFadeColor. Update
 * repeats this, so a changed group or switch shows without any notification.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(gameObject()).interactable;
}

SelectionState Selectable::currentState() const {
    // The order is the priority: disabled hides pressed, and pressed hides selected.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic || targetGraphic->IsDestroyed()) return;
    if (transition != Transition::ColorTint) {
        // White multiplies to no change, which also removes a tint left from before the transition
        // was switched.
        targetGraphic->crossFadeColor = glm::vec4(1.0f);
        return;
    }
    glm::vec4 c = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too: at 2, the default disabled alpha of 0.5 becomes 1.
    targetGraphic->crossFadeColor = glm::clamp(c * colors.colorMultiplier, 0.0f, 1.0f);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

}  // namespace engine
