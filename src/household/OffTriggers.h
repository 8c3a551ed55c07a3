#pragma once
// The grandfather's wake-up volumes count only while he is out of the house.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class OffTriggers : public engine::Behaviour {
    NOCHE_COMPONENT(OffTriggers)
public:
    engine::GameObject* grandpaParent = nullptr;
    engine::Collider* oneTrigger = nullptr;
    engine::Collider* secondTrigger = nullptr;

    void Update() override;
};

}  // namespace noche
