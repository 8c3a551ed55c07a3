/*
 * Switches off colliders on another object at Start and leaves the object itself active.
 */
#include "household/TeddyDisapear.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void TeddyDisapear::Start() {
    if (!teddyObject) return;
    // GetComponent gives one component, so at most one box goes off.
    if (auto* box = teddyObject->GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* sphere = teddyObject->GetComponent<engine::SphereCollider>()) sphere->setEnabled(false);
}

NOCHE_REGISTER(TeddyDisapear, engine::Field("teddyObject", &TeddyDisapear::teddyObject))

}  // namespace noche
