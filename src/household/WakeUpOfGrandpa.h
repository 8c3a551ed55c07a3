#pragma once
// While the hostile grandfather is out of the house, the sleeping one lies in bed and the hostile one
// waits at his spawn point, ready to wake there.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

class WakeUpOfGrandpa : public engine::Behaviour {
    NOCHE_COMPONENT(WakeUpOfGrandpa)
public:
    engine::GameObject* grandpaParent = nullptr;
    engine::GameObject* grandpaInBed = nullptr;
    engine::Transform* grandpaSpawn = nullptr;

    void Update() override;
};

}  // namespace noche
