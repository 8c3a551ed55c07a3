#pragma once
// Called from an animation keyframe: a volume that was walked through becomes solid.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/physics/Collider.h"

namespace noche {

class EventosCollider : public engine::Behaviour {
    NOCHE_COMPONENT(EventosCollider)
public:
    engine::Collider* collider = nullptr;

    void desactivar_is_trigger();
};

}  // namespace noche
