/*
 * Pauses an enemy's animation and navigation when it enters the trigger, then restores both once a
 * timer runs out.
 */
#include "household/Demo1.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace noche {

void Demo1::OnTriggerEnter(engine::Collider& other) {
    // A second hit during the pause is ignored, so it neither restarts nor lengthens the count.
    if (isDisabled || !other.CompareTag("Psicopata")) return;
    isDisabled = true;
    disableTimer = 0.0f;
    Switch(false);
}

void Demo1::Update() {
    if (!isDisabled) return;
    disableTimer += world().time().deltaTime();
    if (disableTimer < disableDuration) return;
    isDisabled = false;
    // Time beyond disableDuration is dropped, so the next pause counts from zero.
    disableTimer = 0.0f;
    Switch(true);
}

void Demo1::Switch(bool on) {
    // Either pointer may be null; the other is still switched.
    if (animator) animator->setEnabled(on);
    if (navMeshAgent) navMeshAgent->setEnabled(on);
}

NOCHE_REGISTER(Demo1, engine::Field("animator", &Demo1::animator),
               engine::Field("navMeshAgent", &Demo1::navMeshAgent),
               engine::Field("isDisabled", &Demo1::isDisabled),
               engine::Field("disableDuration", &Demo1::disableDuration),
               engine::Field("disableTimer", &Demo1::disableTimer))

}  // namespace noche
