#pragma once
// A drop-down list whose entries are texts of the interface: it shows them in the current language,
// keeping the chosen entry, and follows a change of language at once.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Dropdown;
}

namespace noche {

class UI_TraducirOpciones : public engine::Behaviour {
    NOCHE_COMPONENT(UI_TraducirOpciones)
public:
    std::vector<std::string> opcionesEspañol;
    std::vector<std::string> opcionesIngles;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Traducir();

private:
    engine::Dropdown* dropdown = nullptr;
    int idioma = -1;
};

}  // namespace noche
