/*
 * Swaps two animator flags as a collider tagged "Psicopata" enters or leaves. The old flag is
 * cleared before the new one is set, so the swap does not pass through both being true.
 */
#include "household/IdleSystem.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"

namespace noche {

void IdleSystem::OnTriggerEnter(engine::Collider& other) {
    if (!animator || !other.CompareTag("Psicopata")) return;
    animator->SetBool("IsWalking", false);
    animator->SetBool("IsIdle", true);
}

void IdleSystem::OnTriggerExit(engine::Collider& other) {
    if (!animator || !other.CompareTag("Psicopata")) return;
    animator->SetBool("IsIdle", false);
    animator->SetBool("IsWalking", true);
}

NOCHE_REGISTER(IdleSystem, engine::Field("animator", &IdleSystem::animator))

}  // namespace noche
