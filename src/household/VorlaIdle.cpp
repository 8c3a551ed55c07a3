/*
 * Fires the animator's idle trigger whenever a collider tagged "Psicopata" enters; other tags are
 * ignored.
 */
#include "household/VorlaIdle.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"

namespace noche {

void VorlaIdle::OnTriggerEnter(engine::Collider& other) {
    if (animator && other.CompareTag("Psicopata")) animator->SetTrigger("idle");
}

NOCHE_REGISTER(VorlaIdle, engine::Field("animator", &VorlaIdle::animator))

}  // namespace noche
