#pragma once
// The step sounds of one kind of surface, picked by the tag of what the feet touch. Shared by the
// player's footsteps and the pursuer's.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Registry.h"

namespace noche {

struct Footsteps {
    std::string SurfaceTag = "Untagged";
    std::vector<engine::AudioClip*> stepSounds;
};

}  // namespace noche

NOCHE_STRUCT(noche::Footsteps, engine::Member("SurfaceTag", &noche::Footsteps::SurfaceTag),
             engine::Member("stepSounds", &noche::Footsteps::stepSounds))
