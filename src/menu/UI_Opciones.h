#pragma once
// The menu's options button: a click, then the options panel a moment later.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class EstadoMenu;

class UI_Opciones : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Opciones)
public:
    EstadoMenu* estadoMenu = nullptr;

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
