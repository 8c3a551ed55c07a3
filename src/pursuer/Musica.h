#pragma once
// The house's background music. It is only ever faded out (the exit door does so when it opens);
// switching it on or off is the options' business.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace noche {

class Musica : public engine::SceneService<Musica> {
    NOCHE_COMPONENT(Musica)
public:
    engine::AudioSource* fuente = nullptr;

    void DesvanecerMusica();
    // Started directly by the exit door as well.
    engine::Routine Desvanecer();
};

}  // namespace noche
