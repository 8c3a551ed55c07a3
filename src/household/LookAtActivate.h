#pragma once
// A component on for as long as a hunt's music sounds at all (an enemy's head following the player).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class LookAtActivate : public engine::Behaviour {
    NOCHE_COMPONENT(LookAtActivate)
public:
    engine::AudioSource* audioSource = nullptr;
    engine::Behaviour* scriptToActivate = nullptr;

    void Update() override;
};

}  // namespace noche
