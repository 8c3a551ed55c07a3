#pragma once
// Stands an enemy idle, its agent stopped, while the player is within `idleDistance`; past it the enemy
// runs again. The members differ only in their distance.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace noche {

class IdleSwitch : public engine::Behaviour {
    NOCHE_COMPONENT(IdleSwitch)
public:
    engine::Animator* animator = nullptr;
    engine::Transform* player = nullptr;
    float idleDistance = 1.5f;
    engine::NavMeshAgent* navMeshAgent = nullptr;

    ~IdleSwitch() override = 0;
    void Update() override;
};

class GrandpaIdle final : public IdleSwitch {
    NOCHE_COMPONENT(GrandpaIdle)
};

class MomIdle final : public IdleSwitch {
    NOCHE_COMPONENT(MomIdle)
public:
    MomIdle() { idleDistance = 1.45f; }
};

class TobrikIdle final : public IdleSwitch {
    NOCHE_COMPONENT(TobrikIdle)
};

}  // namespace noche
