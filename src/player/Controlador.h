#pragma once
// The interaction controller on the HUD's hand button. Least form: what the player's death and revival
// call (drop what is carried, stand up); the view ray, the action icon and the buttons come with the items
// work.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class FP_Controller;

class Controlador : public engine::Behaviour {
    NOCHE_COMPONENT(Controlador)
public:
    static inline Controlador* controlador = nullptr;

private:
    FP_Controller* fp_controller = nullptr;

public:
    void Awake() override;
    void OnDestroy() override;

    // Throws what is carried; nothing is carried until the hands exist.
    void soltar_objeto();
    // With pararse true stands up; otherwise toggles, staying down where there is no head room.
    // Returns whether the player is now crouching.
    bool agacharse(bool pararse);
};

}  // namespace noche
