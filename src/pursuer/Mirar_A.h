#pragma once
// Turns its object toward a target. Least form: the flag that asks for a turn; the turning itself comes
// with the gaze.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace noche {

class Mirar_A : public engine::Behaviour {
    NOCHE_COMPONENT(Mirar_A)
public:
    engine::Transform* objetivo = nullptr;
    bool activado = false;
};

}  // namespace noche
