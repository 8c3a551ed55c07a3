#pragma once
// The player's jump, landing and step sounds, per surface tag. The controller plays the jump and landing;
// the camera's step cadence plays the steps.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "player/Footsteps.h"

namespace noche {

class FP_Controller;

class FP_FootSteps : public engine::Behaviour {
    NOCHE_COMPONENT(FP_FootSteps)
public:
    engine::AudioClip* jumpSound = nullptr;
    engine::AudioClip* landSound = nullptr;
    std::vector<Footsteps> footsteps;

    // One step on the surface under the player: a clip other than the last one played.
    void PlayFootstepSounds(engine::AudioSource* audioSource);
    // The first clip of the surface, as after a landing.
    void ResetFootstepSounds(engine::AudioSource* audioSource);

    void OnEnable() override;

private:
    FP_Controller* playerController = nullptr;
    int randomStep = 0;
};

}  // namespace noche
