/*
 * Schedules the destruction of WakeUp once, from Start, with timerDuration as the delay; a null
 * WakeUp schedules nothing.
 */
#include "household/WakeUpRemove.h"

#include "engine/core/World.h"

namespace noche {

void WakeUpRemove::Start() {
    if (WakeUp) world().Destroy(WakeUp, timerDuration);
}

NOCHE_REGISTER(WakeUpRemove, engine::Field("timerDuration", &WakeUpRemove::timerDuration),
               engine::Field("WakeUp", &WakeUpRemove::WakeUp))

}  // namespace noche
