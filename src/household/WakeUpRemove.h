#pragma once
// Takes an object out of the house `timerDuration` seconds after the night starts (a wake-up volume
// that only counts at the beginning).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class WakeUpRemove : public engine::Behaviour {
    NOCHE_COMPONENT(WakeUpRemove)
public:
    float timerDuration = 5.0f;
    engine::GameObject* WakeUp = nullptr;

    void Start() override;
};

}  // namespace noche
