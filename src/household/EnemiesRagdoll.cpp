/*
 * Freezes one chosen enemy for a fixed time: trigger entry sets isRagdollActive, and Update counts
 * the time and undoes the changes.
 */
#include "household/EnemiesRagdoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace noche {

namespace {
void SetKinematic(const std::vector<engine::Rigidbody*>& bodies, bool on) {
    for (engine::Rigidbody* rb : bodies)
        if (rb) rb->setIsKinematic(on);
}
}  // namespace

void EnemiesRagdoll::OnTriggerEnter(engine::Collider& other) {
    // Matched by object identity, not by tag, so with no targetObject set nothing triggers it.
    if (!targetObject || &other.gameObject() != targetObject) return;
    if (animator) animator->setEnabled(false);
    // Forces and gravity no longer move a kinematic body, so it holds its place instead of
    // falling.
    SetKinematic(rigidbodies, true);
    // Entering again meanwhile repeats the switches but leaves timer running, so the pause still
    // ends 30 s after the first entry.
    isRagdollActive = true;
}

void EnemiesRagdoll::Update() {
    if (!isRagdollActive) return;
    timer += world().time().deltaTime();
    if (timer < kKnockOut) return;
    if (animator) animator->setEnabled(true);
    SetKinematic(rigidbodies, false);
    timer = 0.0f;
    isRagdollActive = false;
}

NOCHE_REGISTER(EnemiesRagdoll, engine::Field("targetObject", &EnemiesRagdoll::targetObject),
               engine::Field("animator", &EnemiesRagdoll::animator),
               engine::Field("rigidbodies", &EnemiesRagdoll::rigidbodies),
               engine::Field("timer", &EnemiesRagdoll::timer),
               engine::Field("isRagdollActive", &EnemiesRagdoll::isRagdollActive))

}  // namespace noche
