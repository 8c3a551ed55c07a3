/*
 * Reacts to a trigger entry by tag, stopping the animator and then the physics bodies.
 */
#include "household/GrandpaRagdoll.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace noche {

void GrandpaRagdoll::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("GetActive")) return;
    if (animator) animator->setEnabled(false);
    // Kinematic bodies ignore forces and gravity, so with the animator off as well neither of them
    // moves the limbs. Empty slots in the list are skipped.
    for (engine::Rigidbody* rb : rigidbodies)
        if (rb) rb->setIsKinematic(true);
}

NOCHE_REGISTER(GrandpaRagdoll, engine::Field("getActive", &GrandpaRagdoll::getActive),
               engine::Field("animator", &GrandpaRagdoll::animator),
               engine::Field("rigidbodies", &GrandpaRagdoll::rigidbodies))

}  // namespace noche
