#pragma once
// The crouch button: toggles crouching and shows on the controller's crouch icon whether the player is
// down (iconos[0]) or standing (iconos[1]).

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class Texture2D;
}

namespace noche {

class UI_Agacharse : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Agacharse)
public:
    std::vector<engine::Texture2D*> iconos;

    void OnEnable() override;
    void OnPointerDown(const engine::PointerEvent&) override;

private:
    void Mostrar(bool agachado);
    bool visto_ = false;
};

}  // namespace noche
