#pragma once
// The notice before a ghost-mode game: "an ad in 5 seconds", faded in, held and faded out, in the
// current language. `Activar()` is called by whatever starts such a game (the ads' moments, here).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace noche {

class AvisoGhostModeAd : public engine::Behaviour {
    NOCHE_COMPONENT(AvisoGhostModeAd)
public:
    static constexpr const char* kTextoIngles =
        "When playing ghost mode, you will be shown an ad in 5 seconds.";
    static constexpr const char* kTextoEspañol =
        "Al jugar en modo fantasma, se te mostrará un anuncio en 5 segundos.";

    engine::Text* texto = nullptr;
    engine::AudioSource* fuente = nullptr;  // declared for the scene; the notice is silent

    void Activar();

private:
    engine::Routine Desvanecer();
};

}  // namespace noche
