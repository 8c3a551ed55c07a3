/*
 * Declares a component that is its own pointer handler and acts on the press, not on a completed
 * click.
 */
#pragma once
// The menu's quit button.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class UI_Salir : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Salir)
public:
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
