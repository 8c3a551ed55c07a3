/*
 * Measures the distance to the player each frame and drives the animator flags and the navigation
 * agent from that one result. The derived classes add no behaviour, only their own default
 * distance.
 */
#include "household/AttackSwitch.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

namespace noche {

// Declared pure to keep the class abstract, yet the body is still required because every derived
// destructor calls it.
AttackSwitch::~AttackSwitch() = default;

void AttackSwitch::Update() {
    if (!player) return;
    // A hidden player (switched off) is not there to swing at.
    const bool attack = player->gameObject().activeInHierarchy() &&
                        glm::distance(transform().position(), player->position()) <= attackDistance;
    if (animator) {
        animator->SetBool("Attack", attack);
        animator->SetBool("Run", !attack);
        // "Idle" goes with "Run" here: the controller leaves the attack through either.
        animator->SetBool("Idle", !attack);
    }
    // The agent is touched only when out of step: enabled while attacking, or disabled while not.
    // Otherwise the call is skipped.
    if (navMeshAgent && navMeshAgent->enabled() == attack) navMeshAgent->setEnabled(!attack);
}

// The derived classes take over these fields. At 1.48 m the default reach of 1.5 attacks, while
// MomAttack with 1.45 keeps running.
NOCHE_REGISTER(AttackSwitch, engine::Field("animator", &AttackSwitch::animator),
               engine::Field("player", &AttackSwitch::player),
               engine::Field("navMeshAgent", &AttackSwitch::navMeshAgent),
               engine::Field("attackDistance", &AttackSwitch::attackDistance))
NOCHE_REGISTER(GrandpaAttack, engine::Inherit(AttackSwitch::StaticClassInfo()))
NOCHE_REGISTER(MomAttack, engine::Inherit(AttackSwitch::StaticClassInfo()))
NOCHE_REGISTER(TobrikAttack, engine::Inherit(AttackSwitch::StaticClassInfo()))

}  // namespace noche
