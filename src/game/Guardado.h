#pragma once
// Moves its object under another one at creation, at a set local place (things kept in a holder).

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace noche {

class Guardado : public engine::Behaviour {
    NOCHE_COMPONENT(Guardado)
public:
    engine::Transform* padre = nullptr;
    glm::vec3 posicion_local{0.0f};
    glm::vec3 rotacion_local{0.0f};  // Euler degrees

    void Awake() override;
};

}  // namespace noche
