#pragma once
// The language drop-down list: English first, Spanish second. The scene binds the list's change event
// to CambiarIdioma.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Dropdown;
}

namespace noche {

class IdiomaSeleccion : public engine::Behaviour {
    NOCHE_COMPONENT(IdiomaSeleccion)
public:
    void CambiarIdioma();

    void Awake() override;
    void Start() override;

private:
    engine::Dropdown* dropdown = nullptr;
};

}  // namespace noche
