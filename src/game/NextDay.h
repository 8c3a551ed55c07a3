#pragma once
// A volume that sends the player back to the start of the day.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class NextDay : public engine::Behaviour {
    NOCHE_COMPONENT(NextDay)
public:
    engine::Transform* playerStartPoint = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
