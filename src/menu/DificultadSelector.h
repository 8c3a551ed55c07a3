#pragma once
// On a difficulty list: while it is active, it is the list the menu reads when the game starts.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Dropdown;
}

namespace noche {

class EstadoMenu;

class DificultadSelector : public engine::Behaviour {
    NOCHE_COMPONENT(DificultadSelector)
public:
    engine::Dropdown* dropdown = nullptr;
    EstadoMenu* estadoMenu = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace noche
