/*
 * Swings the transform round to a stored goal at a limited rate. A key press or a named operation
 * builds the goal from the pose at that moment and raises `turn`; Update steps toward it and
 * lowers the flag on a later frame that finds the goal reached. A request made in mid-turn
 * replaces the goal, measured from the half-turned pose.
 */
#include "player/FP_FastTurn.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace noche {

namespace {

// Rotations equal up to rounding (q and -q are the same turn).
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float d = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(d));
    // Returning the goal itself avoids overshoot, and a zero division below.
    if (angle <= maxDegrees || angle <= 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

void FP_FastTurn::TurnBy(float degrees) {
    targetRotation = glm::angleAxis(glm::radians(degrees), transform().up()) * transform().rotation();
    turn = true;
}

void FP_FastTurn::LeftTurn() {
    TurnBy(turnAngle);
}
void FP_FastTurn::RightTurn() {
    TurnBy(-turnAngle);
}

void FP_FastTurn::Update() {
    if (const engine::Input* input = world().GetSubsystem<engine::Input>()) {
        if (input->GetKeyDown("Q")) LeftTurn();
        if (input->GetKeyDown("E")) RightTurn();
    }
    const glm::quat current = transform().rotation();
    if (SameRotation(current, targetRotation)) {
        // Unless `turn` is set, an old goal must not pull the body back.
        turn = false;
    } else if (turn) {
        // At 5.5 and a 0.02 s frame the step is 11 degrees, so 180 takes 17 frames.
        transform().setRotation(
            RotateTowards(current, targetRotation, turnSpeed * 100.0f * world().time().deltaTime()));
    }
}

NOCHE_REGISTER(FP_FastTurn, engine::Field("turnSpeed", &FP_FastTurn::turnSpeed),
               engine::Field("turnAngle", &FP_FastTurn::turnAngle),
               engine::Field("leftTurn", &FP_FastTurn::leftTurn),
               engine::Field("rightTurn", &FP_FastTurn::rightTurn),
               engine::Operation("LeftTurn", &FP_FastTurn::LeftTurn),
               engine::Operation("RightTurn", &FP_FastTurn::RightTurn))

}  // namespace noche
