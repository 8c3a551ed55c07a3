#pragma once
// The hunt music goes quiet while its enemy's animation is off (knocked out, asleep) and comes back at
// its own volume when the animation starts again.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace noche {

class HuntFade : public engine::Behaviour {
    NOCHE_COMPONENT(HuntFade)
public:
    engine::AudioSource* audioSource = nullptr;
    engine::Animator* animator = nullptr;
    float defaultVolume = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace noche
