#pragma once
// Switches an enemy into its attack animation, and stops its agent, while the player is within
// `attackDistance`; past it the enemy runs again. The members differ only in their distance.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace noche {

class AttackSwitch : public engine::Behaviour {
    NOCHE_COMPONENT(AttackSwitch)
public:
    engine::Animator* animator = nullptr;
    engine::Transform* player = nullptr;
    engine::NavMeshAgent* navMeshAgent = nullptr;
    float attackDistance = 1.5f;

    ~AttackSwitch() override = 0;
    void Update() override;
};

class GrandpaAttack final : public AttackSwitch {
    NOCHE_COMPONENT(GrandpaAttack)
};

class MomAttack final : public AttackSwitch {
    NOCHE_COMPONENT(MomAttack)
public:
    MomAttack() { attackDistance = 1.45f; }
};

class TobrikAttack final : public AttackSwitch {
    NOCHE_COMPONENT(TobrikAttack)
};

}  // namespace noche
