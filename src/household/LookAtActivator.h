#pragma once
// A component on while a hunt's music is clearly heard (above 0.09) and off once it has nearly died
// (below 0.08); the gap between keeps a fading music from flicking it on and off.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class LookAtActivator : public engine::Behaviour {
    NOCHE_COMPONENT(LookAtActivator)
public:
    static constexpr float kOn = 0.09f;
    static constexpr float kOff = 0.08f;

    engine::AudioSource* audioSource = nullptr;
    engine::Behaviour* targetScript = nullptr;

    void Update() override;
};

}  // namespace noche
