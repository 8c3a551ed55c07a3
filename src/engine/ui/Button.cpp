/*
 * Turns a click into onClick through Press, which checks the state itself, so taps and direct
 * calls obey one rule.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

NOCHE_REGISTER(Button, NOCHE_SELECTABLE_FIELDS(Button), engine::Field("onClick", &Button::onClick),
               engine::Operation("Press", &Button::Press))

}  // namespace engine
