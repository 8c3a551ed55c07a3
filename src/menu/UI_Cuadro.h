#pragma once
// The difficulty picture beside the list: the picture of the chosen difficulty is the only one shown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class EstadoMenu;

class UI_Cuadro : public engine::Behaviour {
    NOCHE_COMPONENT(UI_Cuadro)
public:
    EstadoMenu* estadoMenu = nullptr;
    std::vector<engine::GameObject*> cuadrosDificultad;

    void Awake() override;
    void Update() override;
};

}  // namespace noche
