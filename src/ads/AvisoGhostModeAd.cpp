#include "ads/AvisoGhostModeAd.h"

#include <glm/common.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Eventos.h"
#include "game/ManagerIdioma.h"

namespace noche {

void AvisoGhostModeAd::Activar() {
    if (!texto) return;
    texto->gameObject().SetActive(true);
    texto->color = {0.0f, 0.0f, 0.0f, 0.0f};
    const ManagerIdioma* idiomas = servicio<ManagerIdioma>(world());
    const int idioma = idiomas ? idiomas->ObtenerIdioma() : 0;
    if (idioma == 0)
        texto->text = kTextoIngles;
    else if (idioma == 1)
        texto->text = kTextoEspañol;
    world().events().Emit(AvisoDeAnuncio{texto->text});
    // A second call while one runs starts another on the same label; both move the one colour.
    StartCoroutine(Desvanecer());
}

// One step a frame, in single precision: the fade-in closes 0.75 x the frame time of what is left (about
// 3 s at 60 fps), the fade-out the whole frame time (about 2.2 s).
engine::Routine AvisoGhostModeAd::Desvanecer() {
    const glm::vec4 opaco{1.0f, 1.0f, 1.0f, 1.0f};
    while (texto->color.a < 0.9f) {
        texto->color = glm::mix(texto->color, opaco, 0.75f * world().time().deltaTime());
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds(1.0f);
    const glm::vec4 transparente{1.0f, 1.0f, 1.0f, 0.0f};
    while (texto->color.a > 0.1f) {
        texto->color = glm::mix(texto->color, transparente, world().time().deltaTime());
        co_await engine::NextFrame{};
    }
    texto->gameObject().SetActive(false);
}

NOCHE_REGISTER(AvisoGhostModeAd, engine::Field("texto", &AvisoGhostModeAd::texto).Required(),
               engine::Field("fuente", &AvisoGhostModeAd::fuente),
               engine::Operation("Activar", &AvisoGhostModeAd::Activar))

}  // namespace noche
