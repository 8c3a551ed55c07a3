#pragma once
// The hostile grandfather walking back to his bed goes to sleep again.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class GrandpaSleepAgain : public engine::Behaviour {
    NOCHE_COMPONENT(GrandpaSleepAgain)
public:
    engine::GameObject* grandpaInBed = nullptr;
    engine::GameObject* grandpaEnemy = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
