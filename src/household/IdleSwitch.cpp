/*
 * Compares the distance to the player with idleDistance each frame and sets the animator flags and
 * the agent from that one result, so they agree. The derived classes add only their names and, for
 * MomIdle, a distance.
 */
#include "household/IdleSwitch.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

namespace noche {

// Pure virtual, yet still needs a body: the derived destructors call it.
IdleSwitch::~IdleSwitch() = default;

void IdleSwitch::Update() {
    if (!player) return;
    const bool idle = glm::distance(transform().position(), player->position()) <= idleDistance;
    if (animator) {
        animator->SetBool("Idle", idle);
        animator->SetBool("Run", !idle);
    }
    // Acts only when the agent's state is the wrong one, not every frame.
    if (navMeshAgent && navMeshAgent->enabled() == idle) navMeshAgent->setEnabled(!idle);
}

NOCHE_REGISTER(IdleSwitch, engine::Field("animator", &IdleSwitch::animator),
               engine::Field("player", &IdleSwitch::player),
               engine::Field("idleDistance", &IdleSwitch::idleDistance),
               engine::Field("navMeshAgent", &IdleSwitch::navMeshAgent))
NOCHE_REGISTER(GrandpaIdle, engine::Inherit(IdleSwitch::StaticClassInfo()))
NOCHE_REGISTER(MomIdle, engine::Inherit(IdleSwitch::StaticClassInfo()))
NOCHE_REGISTER(TobrikIdle, engine::Inherit(IdleSwitch::StaticClassInfo()))

}  // namespace noche
