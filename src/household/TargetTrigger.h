#pragma once
// A volume that, the first time anything enters it, gives an enemy one more waypoint and goes away.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}

namespace noche {

class ChaseBrain;

class TargetTrigger : public engine::Behaviour {
    NOCHE_COMPONENT(TargetTrigger)
public:
    ChaseBrain* enemy = nullptr;
    engine::Transform* target = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Its object goes only at the end of the frame; a second body entering meanwhile adds nothing.
    bool used_ = false;
};

}  // namespace noche
