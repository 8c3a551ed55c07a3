/*
 * Awake caches the audio source on the camera's object; a press plays seleccionar_2 through it and
 * deactivates cartel_configuracion. Sound and panel are guarded apart, so the panel closes even
 * without a source or a Sonidos service.
 */
#include "player/BotonResumir.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Camara.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"

namespace noche {

void BotonResumir::Awake() {
    if (auto* c = world().FindObjectOfType<Camara>(true)) fuente = c->GetComponent<engine::AudioSource>();
}

void BotonResumir::OnPointerDown(const engine::PointerEvent&) {
    if (Sonidos* sonidos = servicio<Sonidos>(world()); fuente && sonidos) {
        fuente->setClip(sonidos->seleccionar_2);
        // Loop and volume are set anew on each press, so the click does not depend on what the
        // source last played.
        fuente->setLoop(false);
        fuente->setVolume(0.5f);
        fuente->Play();
    }
    if (UI_Canvas* ui_canvas = servicio<UI_Canvas>(world()); ui_canvas && ui_canvas->cartel_configuracion)
        ui_canvas->cartel_configuracion->SetActive(false);
}

NOCHE_REGISTER(BotonResumir)

}  // namespace noche
