#pragma once
// Called from animation keyframes: switch an animator off once its clip has done its work, and step a
// material through a list of colours.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/render/Material.h"

namespace noche {

class EventosAnimacion : public engine::Behaviour {
    NOCHE_COMPONENT(EventosAnimacion)
public:
    engine::Animator* animator = nullptr;
    engine::Material* material = nullptr;
    std::vector<glm::vec4> colores;

    void desactivar_animator();
    void cambiar_color_material(int index);
};

}  // namespace noche
