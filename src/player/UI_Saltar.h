#pragma once
// The opening scene's skip button: asks the scene's Exterior to skip its cinematic.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class UI_Saltar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Saltar)
private:
    // Reached by type name and its operation "Saltar" until the opening scene has a class of its own.
    engine::Behaviour* exterior = nullptr;

public:
    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
