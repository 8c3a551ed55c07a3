/*
 * Turns a trigger contact into a timed stop. The base class keeps the flag and the timer, and asks
 * the derived class which colliders count, through Aturde, and what to turn off and on, through
 * Switch. OnTriggerEnter begins the stop and Update ends it. What stops is whatever was assigned
 * to the members, not something looked up from the collider that touched.
 */
#include "household/BrickScript1.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace noche {

void Aturdimiento::OnTriggerEnter(engine::Collider& other) {
    // A contact during a stop does not extend it: hit at 0 and again at 20 seconds, it still ends
    // at about 30 by default.
    if (isDisabled || !Aturde(other)) return;
    isDisabled = true;
    disableTimer = 0.0f;
    Switch(false);
}

void Aturdimiento::Update() {
    if (!isDisabled) return;
    disableTimer += world().time().deltaTime();
    if (disableTimer < disableDuration) return;
    isDisabled = false;
    disableTimer = 0.0f;
    Switch(true);
}

// Called with false to stop and true to resume. Overrides must handle both, or what they stopped
// stays stopped.
void Aturdimiento::Switch(bool on) {
    if (animator) animator->setEnabled(on);
    if (navMeshAgent) navMeshAgent->setEnabled(on);
}

bool BrickScript1::Aturde(const engine::Collider& other) const {
    // The enemies' body colliders hang under the object that walks the mesh.
    return other.gameObject().GetComponentInParent<engine::NavMeshAgent>() != nullptr;
}

// Extends the base switch rather than replacing it; without that first call the animation and
// agent would keep going.
void BrickScript1::Switch(bool on) {
    Aturdimiento::Switch(on);
    if (scriptToDisable1) scriptToDisable1->setEnabled(on);
    if (scriptToDisable2) scriptToDisable2->setEnabled(on);
}

bool Demo1::Aturde(const engine::Collider& other) const {
    return other.CompareTag("Psicopata");
}

// The base class is not registered, so each derived class lists the inherited fields itself. A
// field added to the base needs an entry in both.
NOCHE_REGISTER(BrickScript1, engine::Field("animator", &BrickScript1::animator),
               engine::Field("navMeshAgent", &BrickScript1::navMeshAgent),
               engine::Field("scriptToDisable1", &BrickScript1::scriptToDisable1),
               engine::Field("scriptToDisable2", &BrickScript1::scriptToDisable2),
               engine::Field("isDisabled", &BrickScript1::isDisabled),
               engine::Field("disableDuration", &BrickScript1::disableDuration),
               engine::Field("disableTimer", &BrickScript1::disableTimer))

NOCHE_REGISTER(Demo1, engine::Field("animator", &Demo1::animator),
               engine::Field("navMeshAgent", &Demo1::navMeshAgent),
               engine::Field("isDisabled", &Demo1::isDisabled),
               engine::Field("disableDuration", &Demo1::disableDuration),
               engine::Field("disableTimer", &Demo1::disableTimer))

}  // namespace noche
