#pragma once
// The player stepping in wakes the grandfather without his music (it is already playing, or another
// volume starts it).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class GrandpaStartHunt : public engine::Behaviour {
    NOCHE_COMPONENT(GrandpaStartHunt)
public:
    engine::GameObject* grandpaEnemy = nullptr;
    engine::GameObject* grandpaInBed = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
