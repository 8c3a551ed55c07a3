#pragma once
// A keyboard-and-mouse controller of its own (WASD, left shift to run, space to jump, the mouse to look),
// for playing and testing at a desk. Scenes carry it switched off next to FP_Controller; EsquemaDeControl
// decides which of the two the player has.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/physics/CharacterController.h"

namespace noche {

class FP_Controller;

class SC_FPSController : public engine::Behaviour {
    NOCHE_COMPONENT(SC_FPSController)
public:
    float walkingSpeed = 7.5f;
    float runningSpeed = 11.5f;
    float jumpSpeed = 8.0f;
    float gravity = 20.0f;
    engine::Transform* playerCamera = nullptr;
    float lookSpeed = 2.0f;
    float lookXLimit = 45.0f;
    bool canMove = true;

    // The camera's pitch, degrees, positive down.
    float rotationX = 0.0f;

    // Coming back from a cut-scene or a revival, the view starts level.
    void OnEnable() override;
    // The body it leaves stands still for whoever listens.
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // The crouch the HUD and the C key ask FP_Controller for: the same capsule, the eye lowered with it.
    void Crouch(float dt);

    engine::CharacterController* characterController = nullptr;
    FP_Controller* crouchBody = nullptr;
    glm::vec3 moveDirection{0.0f};
};

}  // namespace noche
