/*
 * Appends one target to an enemy's waypoint list, once.
 */
#include "household/TargetTrigger.h"

#include "engine/core/World.h"
#include "household/ChaseBrain.h"

namespace noche {

void TargetTrigger::OnTriggerEnter(engine::Collider&) {
    if (used_) return;
    used_ = true;
    // With either pointer unset nothing is added, yet the volume is still used up and destroyed.
    if (enemy && target) enemy->targets.push_back(target);
    world().Destroy(&gameObject());
}

NOCHE_REGISTER(TargetTrigger, engine::Field("enemy", &TargetTrigger::enemy),
               engine::Field("target", &TargetTrigger::target))

}  // namespace noche
