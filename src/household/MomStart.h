#pragma once
// The player stepping in brings the mother to her spawn.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class MomStart : public engine::Behaviour {
    NOCHE_COMPONENT(MomStart)
public:
    engine::GameObject* MomAtSpawn = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
