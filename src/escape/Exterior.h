#pragma once
// The opening scene: a cinematic around the house that lasts 50 s unless skipped, then the loading
// overlay and the house in the background.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/Registry.h"

namespace noche {

class Exterior : public engine::Behaviour {
    NOCHE_COMPONENT(Exterior)
public:
    static constexpr float kCinematica = 50.0f;
    static constexpr float kCarga = 1.5f;

    // The loading overlay, with an animation controller that has the state "Cargar".
    engine::GameObject* cargador = nullptr;
    engine::GameObject* botonSaltar = nullptr;
    bool saltado = false;

    void Start() override;

    // The skip button's action.
    void Saltar();

private:
    engine::Routine Escena();
    engine::Routine Cargar();
    // Set once either way starts loading, so the house is loaded once.
    bool cargando_ = false;
};

}  // namespace noche
