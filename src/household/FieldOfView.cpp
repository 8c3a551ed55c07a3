/*
 * Repeats a sight test on a timer and leaves the answer in canSeePlayer for other code to read.
 * Start launches the Watch coroutine, which calls FieldOfViewCheck after each wait. The check
 * narrows down in three stages, range, then cone, then line of sight, and the first stage that
 * fails settles the answer as false.
 */
#include "household/FieldOfView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace noche {

void FieldOfView::Start() {
    playerRef = world().FindWithTag("Jugador");
    StartCoroutine(Watch());
}

engine::Routine FieldOfView::Watch() {
    for (;;) {
        // The wait comes first, so canSeePlayer keeps its starting value until the first 0.2 s
        // have passed.
        co_await engine::WaitForSeconds(kEvery);
        FieldOfViewCheck();
    }
}

void FieldOfView::FieldOfViewCheck() {
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    if (!physics) return;
    const glm::vec3 own = transform().position();
    physics->OverlapSphere(own, radius, found_, targetMask.value);
    if (found_.empty()) {
        canSeePlayer = false;
        return;
    }
    // Only the first collider found is weighed, so targetMask has to match nothing but the player
    // for the answer to be about the player.
    const glm::vec3 to = found_.front()->transform().position() - own;
    const float distance = glm::length(to);
    // Standing on the very spot: nothing can come between, and there is no direction to weigh.
    if (distance <= 0.0f) {
        canSeePlayer = true;
        return;
    }
    const glm::vec3 direction = to / distance;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // NaN would fail the comparison below and count as inside the cone.
    const float cosine = std::clamp(glm::dot(transform().forward(), direction), -1.0f, 1.0f);
    // `angle` is the full width of the cone: with 90, a target 44 degrees off forward passes and
    // one at 45 does not.
    if (glm::degrees(std::acos(cosine)) >= angle / 2.0f) {
        canSeePlayer = false;
        return;
    }
    // The ray ends at the target's distance, so an obstruction standing behind the target does not
    // hide it.
    canSeePlayer = !physics->Raycast(own, direction, distance, obstructionMask.value);
}

NOCHE_REGISTER(FieldOfView, engine::Field("radius", &FieldOfView::radius),
               engine::Field("angle", &FieldOfView::angle),
               engine::Field("playerRef", &FieldOfView::playerRef),
               engine::Field("targetMask", &FieldOfView::targetMask),
               engine::Field("obstructionMask", &FieldOfView::obstructionMask),
               engine::Field("canSeePlayer", &FieldOfView::canSeePlayer),
               engine::Operation("FieldOfViewCheck", &FieldOfView::FieldOfViewCheck))

}  // namespace noche
