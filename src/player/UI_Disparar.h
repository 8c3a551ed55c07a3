#pragma once
// The HUD's fire button: seen and touchable only while a loaded weapon is in hand.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class Image;
}

namespace noche {

class UI_Disparar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Disparar)
private:
    engine::Image* boton = nullptr;

public:
    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
