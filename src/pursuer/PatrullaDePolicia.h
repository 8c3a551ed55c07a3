#pragma once
// A police siren far away, at random times: the first one within three minutes of the start, then
// every three to four minutes.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class PatrullaDePolicia : public engine::Behaviour {
    NOCHE_COMPONENT(PatrullaDePolicia)
public:
    engine::AudioSource* patrullaDePolicia = nullptr;

    void Start() override;
    // Plays the siren from its start and schedules the next one.
    void Reproducir();
};

}  // namespace noche
