#pragma once
// Switches a component on while an enemy stands within `distanceThreshold` of a point; each frame it
// stands there also switches the component off 10 s later. Away from the point it is off at once. The
// members differ in the name of the enemy's field (`mom`, `tobrik17`).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

class EnableOnArrival : public engine::Behaviour {
    NOCHE_COMPONENT(EnableOnArrival)
public:
    static constexpr float kHold = 10.0f;

    engine::GameObject* enemy = nullptr;
    engine::Transform* point = nullptr;
    float distanceThreshold = 1.0f;
    engine::Behaviour* scriptToEnable = nullptr;

    ~EnableOnArrival() override = 0;
    void Update() override;

private:
    engine::Routine SwitchOffLater();
};

class MomStartStand final : public EnableOnArrival {
    NOCHE_COMPONENT(MomStartStand)
};

class TobrikStartStand final : public EnableOnArrival {
    NOCHE_COMPONENT(TobrikStartStand)
};

}  // namespace noche
