/*
 * Polls the source's volume and switches the waypoint object off at exactly 1 and on at exactly 0.
 */
#include "household/MomStopIdlePoints.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace noche {

void MomStopIdlePoints::Update() {
    if (!audioSource || !kessalyMomPoints) return;
    const float v = audioSource->volume();
    // In between, at 0.5 for example, neither branch runs and the points keep their last state.
    if (v == 1.0f)
        kessalyMomPoints->SetActive(false);
    else if (v == 0.0f)
        kessalyMomPoints->SetActive(true);
}

NOCHE_REGISTER(MomStopIdlePoints, engine::Field("audioSource", &MomStopIdlePoints::audioSource),
               engine::Field("kessalyMomPoints", &MomStopIdlePoints::kessalyMomPoints))

}  // namespace noche
