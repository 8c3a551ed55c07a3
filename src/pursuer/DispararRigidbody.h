#pragma once
// On every ragdoll bone: yanks the bone along a shot (or a throw) with a short spring pull.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class DispararRigidbody : public engine::Behaviour {
    NOCHE_COMPONENT(DispararRigidbody)
public:
    void Awake() override;
    void disparar(glm::vec3 origen, glm::vec3 direccion, float fuerza, glm::vec3 posicion_hueso);
    void desenganchar();
};

}  // namespace noche
