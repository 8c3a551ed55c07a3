#pragma once
// The label beside the extra-locks toggle: how many locks the exit door will have, in the current
// language. Extrema always has every lock, so while it is chosen the toggle is held on and greyed out.

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Text;
}

namespace noche {

class EstadoMenu;

class UI_Bloqueos_Traducc : public engine::Behaviour {
    NOCHE_COMPONENT(UI_Bloqueos_Traducc)
public:
    EstadoMenu* estadoMenu = nullptr;
    engine::Text* texto = nullptr;
    std::string textoEspañol = "bloqueos en la puerta.";
    std::string textoIngles = "locks in the door.";
    // The toggle was off and forced on; it goes off again when the label is hidden.
    bool checkPendienteDeDesactivacion = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Refrescar();
};

}  // namespace noche
