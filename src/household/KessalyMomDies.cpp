/*
 * Switches an enemy's brain and animator off when one particular object enters the trigger, and
 * back on through a delayed call to WakeUp.
 */
#include "household/KessalyMomDies.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "household/ChaseBrain.h"

namespace noche {

void KessalyMomDies::Start() {
    if (!enemyScript && kessalyMomTest3) enemyScript = kessalyMomTest3->GetComponent<ChaseBrain>();
}

void KessalyMomDies::OnTriggerEnter(engine::Collider& other) {
    // The flag covers the whole delay, so a second hit meanwhile neither lengthens it nor queues
    // another wake-up.
    if (isTriggered || !brick || &other.gameObject() != brick) return;
    isTriggered = true;
    if (enemyScript) enemyScript->setEnabled(false);
    if (animator) animator->setEnabled(false);
    Invoke(&KessalyMomDies::WakeUp, kKnockOut);
}

void KessalyMomDies::WakeUp() {
    // Cleared ahead of the check on death, so the trigger answers to the brick again even when she
    // stays down.
    isTriggered = false;
    // Killed while she lay stunned, she stays down.
    if (enemyScript && enemyScript->dead()) return;
    if (enemyScript) enemyScript->setEnabled(true);
    if (animator) animator->setEnabled(true);
}

NOCHE_REGISTER(KessalyMomDies, engine::Field("brick", &KessalyMomDies::brick),
               engine::Field("kessalyMomTest3", &KessalyMomDies::kessalyMomTest3),
               engine::Field("enemyScript", &KessalyMomDies::enemyScript),
               engine::Field("animator", &KessalyMomDies::animator),
               engine::Field("isTriggered", &KessalyMomDies::isTriggered),
               engine::Operation("WakeUp", &KessalyMomDies::WakeUp))

}  // namespace noche
