#pragma once
// Keeps a second enemy's agent at the first one's speed (a pair that walks together).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class SpeedEnemy : public engine::Behaviour {
    NOCHE_COMPONENT(SpeedEnemy)
public:
    engine::GameObject* agent1Object = nullptr;
    engine::GameObject* agent2Object = nullptr;

    void Update() override;
};

}  // namespace noche
