#pragma once
// Keeps the camera holder at the player's head height, easing down when crouching and up when standing.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class FP_Controller;

class SeguirCharacter : public engine::Behaviour {
    NOCHE_COMPONENT(SeguirCharacter)
private:
    FP_Controller* controlador = nullptr;

public:
    float posicion_y_parado = 0.65f;
    float posicion_y_agachado = 0.05f;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace noche
