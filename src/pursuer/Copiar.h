#pragma once
// Follows a target from outside its hierarchy: takes its position at once and turns towards its
// rotation smoothly, late in the frame after the target has moved.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Copiar : public engine::Behaviour {
    NOCHE_COMPONENT(Copiar)
public:
    engine::Transform* objetivo = nullptr;
    // Off: nothing is copied, not even the rotation.
    bool copiar_posicion = false;
    bool copiar_rotacion = false;
    float suavidad_rotacion = 10.0f;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace noche
