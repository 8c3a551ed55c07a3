#pragma once
// An on-screen press button (run, jump, crouch, shoot, reload): held, toggled, just pressed, just
// released, and the finger's drag while held. Taps arrive as pointer events; the interface's event
// system adds Drag with the finger's screen position. Opacity and following the finger come with the
// widgets.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class FP_Button : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(FP_Button)
public:
    float defaultAlpha = 0.5f;
    float activeAlpha = 1.0f;
    bool Interactable = true;
    bool Dynamic = false;

    bool IsPressed() const { return isPressed; }
    // Flips on every press.
    bool Toggle() const { return toggle; }
    // True during the frame after a press / a release.
    bool OnPress() const { return clicked; }
    bool OnRelease() const { return released; }
    // Pixels dragged since the previous frame.
    glm::vec2 MoveInput() const;

    void PointerDown(glm::vec2 position);
    void Drag(glm::vec2 position);
    void PointerUp();

    void OnPointerDown(const engine::PointerEvent& e) override { PointerDown(e.position); }
    void OnPointerUp(const engine::PointerEvent&) override { PointerUp(); }

    void Update() override;

private:
    engine::Routine WasClicked();
    engine::Routine WasReleased();

    bool isPressed = false;
    bool toggle = false;
    bool clicked = false;
    bool released = false;
    glm::vec2 touchInput{0.0f};
    glm::vec2 prevDelta{0.0f};
    glm::vec2 dragInput{0.0f};
};

}  // namespace noche
