#pragma once
// The mother sees the player walk into her sight: the hunt music at full at once.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class MomSee : public engine::Behaviour {
    NOCHE_COMPONENT(MomSee)
public:
    engine::AudioSource* audioSource = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
