#pragma once
// A dog barks while the player is inside its volume.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class ZonaPerro : public engine::Behaviour {
    NOCHE_COMPONENT(ZonaPerro)
private:
    // A looping bark set up in the scene, on this object or a parent.
    engine::AudioSource* audioSource = nullptr;

public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::AudioSource* ladrido() const { return audioSource; }
};

}  // namespace noche
