#pragma once
// On the pursuer: lets the player drag the knocked-out body by the bone they hold.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class DragRigidbody : public engine::Behaviour {
    NOCHE_COMPONENT(DragRigidbody)
public:
    bool arrastrar = false;
    bool esta_arrastrando = false;

    void Awake() override;
    void Update() override;
};

}  // namespace noche
