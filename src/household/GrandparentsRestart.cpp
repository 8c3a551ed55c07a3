/*
 * Schedules the ragdoll's destruction from Start, with kClear as the delay, if one is assigned.
 */
#include "household/GrandparentsRestart.h"

#include "engine/core/World.h"

namespace noche {

void GrandparentsRestart::Start() {
    if (ragdoll) world().Destroy(ragdoll, kClear);
}

NOCHE_REGISTER(GrandparentsRestart, engine::Field("ragdoll", &GrandparentsRestart::ragdoll))

}  // namespace noche
