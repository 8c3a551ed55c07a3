#pragma once
// The on-screen stick. The widget side (knob sprite, canvas, opacity group) comes with the interface;
// here is what the movement reads: the knob's offset and whether a finger holds it. The interface turns
// the finger into a knob offset in canvas units and calls PointerDown / Drag / PointerUp.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

// The joystick's two opacities.
struct AlphaControll {
    float idleAlpha = 0.5f;
    float pressedAlpha = 1.0f;
};

class FP_Joystick : public engine::Behaviour {
    NOCHE_COMPONENT(FP_Joystick)
public:
    float returnRate = 15.0f;
    float dragRadius = 65.0f;
    AlphaControll colorAlpha;
    bool enMovmiento = false;

    // The knob offset over dragRadius; on or past the rim, the offset's direction at length 1.
    glm::vec2 Coordinates() const;
    glm::vec3 MoveInput() const;
    bool IsPressed() const { return pressed; }
    void Enable(bool enable) { isEnabled = enable; }
    bool IsEnabled() const { return isEnabled; }

    // Pointer events, with the finger already turned into a knob offset from the centre.
    void PointerDown(glm::vec2 offset);
    void Drag(glm::vec2 offset);
    void PointerUp();

    void Start() override;
    void FixedUpdate() override;

private:
    void PlaceKnob(glm::vec2 offset);

    bool _returnHandle = false;
    bool pressed = false;
    bool isEnabled = true;
    glm::vec2 stickOffset{0.0f};
};

}  // namespace noche

NOCHE_STRUCT(noche::AlphaControll, engine::Member("idleAlpha", &noche::AlphaControll::idleAlpha),
             engine::Member("pressedAlpha", &noche::AlphaControll::pressedAlpha))
