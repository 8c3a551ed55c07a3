#include "player/FP_Joystick.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/World.h"

namespace noche {

glm::vec2 FP_Joystick::Coordinates() const {
    if (!(dragRadius > 0.0f)) return glm::vec2(0.0f);
    const float length = glm::length(stickOffset);
    if (length >= dragRadius) return stickOffset / length;
    return stickOffset / dragRadius;
}

glm::vec3 FP_Joystick::MoveInput() const {
    const glm::vec2 c = Coordinates();
    return {c.x, 0.0f, c.y};
}

void FP_Joystick::PlaceKnob(glm::vec2 offset) {
    // The knob never leaves its circle.
    const float length = glm::length(offset);
    if (length > dragRadius && length > 0.0f) offset *= dragRadius / length;
    stickOffset = offset;
}

void FP_Joystick::PointerDown(glm::vec2 offset) {
    if (!isEnabled) return;
    _returnHandle = false;
    pressed = true;
    PlaceKnob(offset);
}

void FP_Joystick::Drag(glm::vec2 offset) {
    if (!isEnabled || !pressed) return;
    enMovmiento = true;
    _returnHandle = false;
    PlaceKnob(offset);
}

void FP_Joystick::PointerUp() {
    pressed = false;
    enMovmiento = false;
    _returnHandle = true;
}

// A finger already down before the first frame keeps the knob where it put it.
void FP_Joystick::Start() {
    _returnHandle = !pressed;
}

void FP_Joystick::FixedUpdate() {
    if (!_returnHandle) return;
    if (glm::length(stickOffset) <= std::numeric_limits<float>::min()) {
        _returnHandle = false;
        return;
    }
    stickOffset -= stickOffset * returnRate * world().time().deltaTime();
}

NOCHE_REGISTER(FP_Joystick, engine::Field("returnRate", &FP_Joystick::returnRate),
               engine::Field("dragRadius", &FP_Joystick::dragRadius),
               engine::Field("colorAlpha", &FP_Joystick::colorAlpha),
               engine::Field("enMovmiento", &FP_Joystick::enMovmiento))

}  // namespace noche
