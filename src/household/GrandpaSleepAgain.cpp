#include "household/GrandpaSleepAgain.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "household/GrandpaWakeUp.h"

namespace noche {

void GrandpaSleepAgain::OnTriggerEnter(engine::Collider& other) {
    // Anyone walking the mesh: his body colliders hang under the object that carries the agent.
    if (other.gameObject().GetComponentInParent<engine::NavMeshAgent>())
        WakeGrandpa(grandpaEnemy, grandpaInBed, false);
}

NOCHE_REGISTER(GrandpaSleepAgain, engine::Field("grandpaInBed", &GrandpaSleepAgain::grandpaInBed),
               engine::Field("grandpaEnemy", &GrandpaSleepAgain::grandpaEnemy))

}  // namespace noche
