#pragma once
// Called from an animation keyframe: one clip layered over whatever its object's source is playing.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class EventSound : public engine::Behaviour {
    NOCHE_COMPONENT(EventSound)
public:
    engine::AudioSource* mySourse = nullptr;
    engine::AudioClip* myClip = nullptr;

    void OnEnable() override;

    void VoidEventSound();
};

}  // namespace noche
