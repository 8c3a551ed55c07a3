#pragma once
// A keyboard-and-mouse controller of its own (WASD, left shift to run, space to jump, the mouse to look),
// for playing and testing at a desk. Scenes carry it switched off next to FP_Controller.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/physics/CharacterController.h"

namespace noche {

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

    // Hands `jugador` to this controller: it on, FP_Controller off. False when it has none.
    static bool UsarTecladoEn(engine::GameObject& jugador);
    // From now on every scene loaded into `world` gives its players to the keyboard controller.
    static void UsarTecladoAlCargar(engine::World& world);

    void Start() override;
    void Update() override;

private:
    engine::CharacterController* characterController = nullptr;
    glm::vec3 moveDirection{0.0f};
    float rotationX = 0.0f;
};

}  // namespace noche
