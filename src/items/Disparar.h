#pragma once
// Fire button: fires the weapon in hand. When it may be seen and touched is the HUD's UI_Disparar's call.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class Disparar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(Disparar)
public:
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
