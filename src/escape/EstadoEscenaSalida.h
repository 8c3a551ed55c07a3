#pragma once
// The exit scene: the camera runs out of the house, the end sign comes up, and the game returns to the menu.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class EstadoEscenaSalida : public engine::Behaviour {
    NOCHE_COMPONENT(EstadoEscenaSalida)
public:
    static constexpr float kCartelFin = 9.7f;
    static constexpr float kMenu = 12.0f;

    // The rig whose animation controller plays the run-out.
    engine::GameObject* camara = nullptr;

    void Start() override;

    void activar_cartel_fin();
    void cambiar_escena();
};

}  // namespace noche
