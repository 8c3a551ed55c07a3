#pragma once
// The opening scene's skip button: asks the scene's Exterior to skip its cinematic.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class Exterior;

class UI_Saltar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Saltar)
private:
    Exterior* exterior = nullptr;

public:
    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
