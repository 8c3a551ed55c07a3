#pragma once
// A slow zone: the player walks slowly inside it.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class FP_Controller;

class SlowPlayer : public engine::Behaviour {
    NOCHE_COMPONENT(SlowPlayer)
public:
    FP_Controller* controller = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool isPlayerInsideTrigger = false;
};

}  // namespace noche
