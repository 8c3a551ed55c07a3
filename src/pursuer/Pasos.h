#pragma once
// The pursuer's footsteps, per surface tag of the floor under it.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "player/Footsteps.h"

namespace noche {

class Psicopata;

class Pasos : public engine::Behaviour {
    NOCHE_COMPONENT(Pasos)
public:
    // The pursuer never jumps or lands; kept so its footstep records read like the player's.
    engine::AudioClip* jumpSound = nullptr;
    engine::AudioClip* landSound = nullptr;
    std::vector<Footsteps> footsteps;

    void OnEnable() override;
    // One step on the surface under the pursuer: a clip other than the last one played.
    void PlayFootstepSounds(engine::AudioSource* source);

private:
    Psicopata* psicopata = nullptr;
    int randomStep = 0;
};

}  // namespace noche
