/*
 * Turns a finger or the keyboard axes into a knob offset and serves it as a direction no longer
 * than one. Pointer events become local offsets, and PointerDown, Drag and PointerUp then update
 * the state and tell the listeners. FixedUpdate reads the keys, eases a released knob back to the
 * centre and sets the opacity. `pressed` gives the finger priority over the keys, and
 * `_returnHandle` marks a knob that is on its way back.
 */
#include "player/FP_Joystick.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace noche {

glm::vec2 FP_Joystick::Coordinates() const {
    // Written as a negation so that a NaN radius is caught along with zero and negative ones.
    if (!(dragRadius > 0.0f)) return glm::vec2(0.0f);
    const float length = glm::length(stickOffset);
    // With a radius of 65, an offset of (0, 32.5) gives (0, 0.5), and (0, 65) gives (0, 1).
    if (length >= dragRadius) return stickOffset / length;
    return stickOffset / dragRadius;
}

glm::vec3 FP_Joystick::MoveInput() const {
    const glm::vec2 c = Coordinates();
    return {c.x, 0.0f, c.y};
}

void FP_Joystick::Rotate(engine::Transform& transformToRotate, float speed) {
    const glm::vec2 c = Coordinates();
    // A centred stick has no direction to normalize, so the target keeps its rotation.
    if (c == glm::vec2(0.0f)) return;
    // quatLookAtLH looks down +Z, our forward.
    const glm::quat goal = glm::quatLookAtLH(glm::normalize(glm::vec3(c.x, 0.0f, c.y)), glm::vec3(0, 1, 0));
    // Held to 1 so a long frame lands on the goal and does not swing past it.
    const float t = glm::clamp(world().time().deltaTime() * speed, 0.0f, 1.0f);
    transformToRotate.setRotation(glm::slerp(transformToRotate.rotation(), goal, t));
}

void FP_Joystick::PlaceKnob(glm::vec2 offset) {
    // The knob never leaves its circle.
    const float length = glm::length(offset);
    // With a radius of 65, (130, 0) is scaled by 0.5 to (65, 0), keeping its direction.
    if (length > dragRadius && length > 0.0f) offset *= dragRadius / length;
    stickOffset = offset;
    if (stick) stick->SetAnchoredPosition(stickOffset);
}

glm::vec2 FP_Joystick::KnobOffset(glm::vec2 screen) {
    const engine::GameObject& plane = _canvas ? _canvas->gameObject() : gameObject();
    if (engine::ScreenPointToWorldPointInRectangle(plane, screen, globalStickPos)) {
        // The joystick's pivot is its centre, so its local point is the offset.
        return glm::vec2(transform().InverseTransformPoint(globalStickPos));
    }
    // No point found on the plane: the knob stays where it is.
    return stickOffset;
}

void FP_Joystick::PointerDown(glm::vec2 offset) {
    if (!isEnabled) return;
    _returnHandle = false;
    pressed = true;
    keyboard_ = false;
    PlaceKnob(offset);
    // Walks a copy, so a listener may subscribe or unsubscribe during the call; one removed
    // meanwhile is still called this round.
    for (auto& [id, l] : std::vector(start_)) l(*this, Coordinates());
}

void FP_Joystick::Drag(glm::vec2 offset) {
    if (!isEnabled || !pressed) return;
    enMovmiento = true;
    _returnHandle = false;
    PlaceKnob(offset);
    for (auto& [id, l] : std::vector(move_)) l(*this, Coordinates());
}

// Does not check isEnabled, so a finger lifted after disabling still lets go of the knob.
void FP_Joystick::PointerUp() {
    pressed = false;
    enMovmiento = false;
    _returnHandle = true;
    for (auto& [id, l] : std::vector(end_)) l(*this);
}

void FP_Joystick::OnPointerDown(const engine::PointerEvent& e) {
    if (isEnabled) PointerDown(KnobOffset(e.position));
}

void FP_Joystick::OnDrag(const engine::PointerEvent& e) {
    if (isEnabled && pressed) Drag(KnobOffset(e.position));
}

void FP_Joystick::OnPointerUp(const engine::PointerEvent&) {
    PointerUp();
}

void FP_Joystick::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    // A finger already down before the first frame keeps the knob where it put it.
    _returnHandle = !pressed;
    // KnobOffset relies on this centred pivot.
    if (auto* own = GetComponent<engine::RectTransform>()) own->pivot = glm::vec2(0.5f);
    if (stick) {
        stick->transform().SetParent(&transform(), false);
        stick->anchorMin = stick->anchorMax = glm::vec2(0.5f);
        stick->SetAnchoredPosition(stickOffset);
    }
    // The search starts at the joystick itself and stops at the nearest canvas above it.
    for (engine::Transform* t = &transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) {
            _canvas = canvas;
            break;
        }
    }
}

// At a desk the keys push the knob to the rim while no finger holds it.
void FP_Joystick::Keyboard() {
    const auto* input = world().GetSubsystem<engine::Input>();
    if (!input || pressed || !isEnabled) return;
    const glm::vec2 keys(input->GetAxisRaw("Horizontal"), input->GetAxisRaw("Vertical"));
    if (keys != glm::vec2(0.0f)) {
        keyboard_ = true;
        _returnHandle = false;
        // Both axes at 1 give about (46, 46) for a radius of 65, so diagonals reach the rim and no
        // further.
        PlaceKnob(glm::normalize(keys) * dragRadius);
    } else if (keyboard_) {
        // Only keys that held the knob start the return, and just once on their release.
        keyboard_ = false;
        _returnHandle = true;
    }
}

void FP_Joystick::FixedUpdate() {
    Keyboard();
    if (_returnHandle) {
        if (glm::length(stickOffset) <= std::numeric_limits<float>::min()) {
            _returnHandle = false;
        } else {
            // Removes a share of what is left: at a rate of 15 and 0.02 s, 30 percent, so 65
            // becomes 45.5.
            stickOffset -= stickOffset * returnRate * world().time().deltaTime();
            if (stick) stick->SetAnchoredPosition(stickOffset);
        }
    }
    if (!canvasGroup) return;
    if (isEnabled) {
        canvasGroup->alpha = pressed ? colorAlpha.pressedAlpha : colorAlpha.idleAlpha;
        canvasGroup->blocksRaycasts = canvasGroup->interactable = true;
    } else {
        canvasGroup->alpha = 0.0f;
        canvasGroup->blocksRaycasts = canvasGroup->interactable = false;
    }
}

// Hidden (the game over hides it), it stops steering at once: nothing would bring the knob back while off.
void FP_Joystick::OnDisable() {
    // The end listeners are not called here, unlike in PointerUp.
    pressed = enMovmiento = keyboard_ = _returnHandle = false;
    PlaceKnob(glm::vec2(0.0f));
}

NOCHE_REGISTER(FP_Joystick, engine::Field("stick", &FP_Joystick::stick),
               engine::Field("returnRate", &FP_Joystick::returnRate),
               engine::Field("dragRadius", &FP_Joystick::dragRadius),
               engine::Field("colorAlpha", &FP_Joystick::colorAlpha),
               engine::Field("enMovmiento", &FP_Joystick::enMovmiento))

}  // namespace noche
