/*
 * Feeds finger events and an optional desk key into the same calls, PointerDown() and PointerUp(),
 * which record the hold, while Drag() keeps the finger's latest position. Update() then turns the
 * change in position into a speed, sets the opacity and moves a Dynamic button. The press and
 * release flags stay up until a coroutine clears them on the next frame, and OnDisable() drops any
 * hold.
 */
#include "player/FP_Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace noche {

// touchInput is a speed in pixels per second, so this gives back the frame's pixels: 10 pixels in
// 0.02 s are stored as 500 and return as 10.
glm::vec2 FP_Button::MoveInput() const {
    return touchInput * world().time().deltaTime();
}

void FP_Button::PointerDown(glm::vec2 position) {
    isPressed = true;
    toggle = !toggle;
    // Both start at the touch, so the gap from the last release point does not count as a drag.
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

// The button's finger is its own: the look pad under it never sees it.
void FP_Button::OnPointerDown(const engine::PointerEvent& e) {
    e.Use();
    // A finger takes over a press the key began: lifting the key no longer releases it.
    byKey_ = false;
    PointerDown(e.position);
}

void FP_Button::OnDrag(const engine::PointerEvent& e) {
    e.Use();
    Drag(e.position);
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

void FP_Button::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = defaultAlpha;
    rect = GetComponent<engine::RectTransform>();
    if (rect) defaultPos = rect->AnchoredPosition();
}

void FP_Button::Keyboard() {
    if (tecla.empty() || !gameObject().activeInHierarchy()) return;
    const auto* input = world().GetSubsystem<engine::Input>();
    if (!input || !engine::Input::IsKeyName(tecla)) return;
    // isPressed stops the key from flipping toggle again under a finger, and byKey_ stops its
    // release from ending a finger's press.
    if (input->GetKeyDown(tecla) && !isPressed) {
        byKey_ = true;
        PointerDown(dragInput);
    } else if (input->GetKeyUp(tecla) && isPressed && byKey_) {
        byKey_ = false;
        PointerUp();
    }
}

void FP_Button::Update() {
    Keyboard();
    const float dt = world().time().deltaTime();
    touchInput = dt > 0.0f ? (dragInput - prevDelta) / dt : glm::vec2(0.0f);
    // Advances even when dt is 0, so movement during a pause is dropped instead of arriving as one
    // jump afterwards.
    prevDelta = dragInput;

    // Pressed but not interactable: the opacity stays as it was.
    if (canvasGroup) {
        if (!isPressed)
            canvasGroup->alpha = defaultAlpha;
        else if (Interactable)
            canvasGroup->alpha = activeAlpha;
    }

    if (!Dynamic || !rect) return;
    if (!isPressed) {
        rect->SetAnchoredPosition(defaultPos);
    } else if (myCanvas &&
               engine::ScreenPointToLocalPointInRectangle(myCanvas->gameObject(), dragInput, targetPos)) {
        // targetPos is in the canvas's space; put the button's pivot there.
        const glm::vec3 world = myCanvas->transform().TransformPoint(glm::vec3(targetPos, 0.0f));
        const glm::vec3 here = transform().position();
        transform().setPosition({world.x, world.y, here.z});
    }
}

// Hidden while held, it lets go: its finger's release will not reach it. No release frame either, as
// its routines do not run while it is off.
void FP_Button::OnDisable() {
    // toggle is left alone, so its state outlasts hiding the button.
    isPressed = clicked = released = byKey_ = false;
    touchInput = glm::vec2(0.0f);
}

NOCHE_REGISTER(FP_Button, engine::Field("myCanvas", &FP_Button::myCanvas),
               engine::Field("defaultAlpha", &FP_Button::defaultAlpha),
               engine::Field("activeAlpha", &FP_Button::activeAlpha),
               engine::Field("Interactable", &FP_Button::Interactable),
               engine::Field("Dynamic", &FP_Button::Dynamic), engine::Field("tecla", &FP_Button::tecla))

}  // namespace noche
