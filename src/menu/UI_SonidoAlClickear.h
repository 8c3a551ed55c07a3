#pragma once
// On the difficulty list: the click of the list opening.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class EstadoMenu;

class UI_SonidoAlClickear : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_SonidoAlClickear)
public:
    EstadoMenu* estadoMenu = nullptr;

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
