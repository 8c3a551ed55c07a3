/*
 * Passes a move on to the physics world the capsule is registered with, which sweeps the capsule,
 * writes the new position to the transform and stores flags and velocity here.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// flags_ and velocity_ are left out because they are results of the last move, not settings.
NOCHE_REGISTER(CharacterController, engine::Inherit(Collider::StaticClassInfo()),
               engine::Field("height", &CharacterController::height_),
               engine::Field("radius", &CharacterController::radius_),
               engine::Field("slopeLimit", &CharacterController::slopeLimit),
               engine::Field("stepOffset", &CharacterController::stepOffset),
               engine::Field("skinWidth", &CharacterController::skinWidth),
               engine::Field("minMoveDistance", &CharacterController::minMoveDistance))

std::uint32_t CharacterController::Move(const glm::vec3& displacement) {
    // Switched off, the mover stays where it is.
    if (!isActiveAndEnabled() || !physics_) return kCollisionNone;
    // MoveController stores the flags it returns, so isGrounded goes on answering for this move
    // until the next one.
    return physics_->MoveController(*this, displacement);
}

// The capsule stays upright, but its centre still turns and scales with the object.
glm::vec3 CharacterController::worldCenter() const {
    return transform().TransformPoint(center());
}

}  // namespace engine
