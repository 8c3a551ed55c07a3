#pragma once
// Marks the player's camera, so that whatever needs it can find it by type.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Camara : public engine::Behaviour {
    NOCHE_COMPONENT(Camara)
};

}  // namespace noche
