#pragma once
// Swaps the touch controls for the desk's: while the keyboard-and-mouse controller plays, the joystick
// and the settings button hide and the crouch button shows the desk's picture and takes no touches.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

namespace noche {

class SC_FPSController;
class UI_Agacharse;

class PCControll : public engine::Behaviour {
    NOCHE_COMPONENT(PCControll)
public:
    engine::GameObject* joystick = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* agacharseObject = nullptr;
    engine::GameObject* standObject = nullptr;
    engine::Image* agacharseImage = nullptr;
    SC_FPSController* jugadorScript = nullptr;
    engine::Texture2D* replacementImage = nullptr;
    UI_Agacharse* agacharseScript = nullptr;

    void Start() override;
    void Update() override;

private:
    // The crouch picture the scene gave, put back when the touch controls return.
    engine::Texture2D* imagenPropia = nullptr;
};

}  // namespace noche
