#pragma once
// The graphics-quality list of the options: low, medium, high. The choice is stored as "graphSettings"
// (1 low, 0 medium, 2 high, so a first run reads medium) and a warning tells what medium and high cost.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Dropdown;
}

namespace noche {

class graphicsSettings : public engine::Behaviour {
    NOCHE_COMPONENT(graphicsSettings)
public:
    engine::Dropdown* dropdownOptions = nullptr;
    engine::GameObject* varningTextHigh = nullptr;
    engine::GameObject* varningTextMedium = nullptr;

    // Stored value <-> quality level: the stored 0 of a first run is the middle level.
    static int NivelGuardado(int guardado);
    static int GuardadoDelNivel(int nivel);

    void Start() override;
    // Bound to the list's change event.
    void SetQuality(int qualityindex);

private:
    void Avisos(bool alto, bool medio);
};

}  // namespace noche
