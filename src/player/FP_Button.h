#pragma once
// An on-screen press button (run, jump, crouch, shoot, reload): held, toggled, just pressed, just
// released, and the finger's drag while held. The interface's event system routes the finger here; tests
// may call PointerDown / Drag / PointerUp with the finger's screen position. At a desk the key named in
// `tecla` presses it too.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace noche {

class FP_Button : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(FP_Button)
public:
    engine::Canvas* myCanvas = nullptr;
    float defaultAlpha = 0.5f;
    float activeAlpha = 1.0f;
    bool Interactable = true;
    // Follows the finger while held.
    bool Dynamic = false;
    // Desk key that presses the button ("" none), an Input key name.
    std::string tecla;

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

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent&) override { PointerUp(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine WasClicked();
    engine::Routine WasReleased();
    void Keyboard();

    bool isPressed = false;
    bool toggle = false;
    bool clicked = false;
    bool released = false;
    bool byKey_ = false;  // held by `tecla`, not a finger
    engine::CanvasGroup* canvasGroup = nullptr;
    glm::vec2 touchInput{0.0f};
    glm::vec2 prevDelta{0.0f};
    glm::vec2 dragInput{0.0f};
    glm::vec2 defaultPos{0.0f};
    glm::vec2 targetPos{0.0f};
    engine::RectTransform* rect = nullptr;
};

}  // namespace noche
