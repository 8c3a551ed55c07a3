/*
 * Awake caches the audio source of the camera's object; a press then plays the select clip on it
 * and activates the settings panel. The two steps are guarded apart, so the panel opens even when
 * no sound can be played.
 */
#include "menu/UI_Configuracion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Camara.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"

namespace noche {

void UI_Configuracion::Awake() {
    if (const Camara* camara = world().FindObjectOfType<Camara>())
        fuente = camara->GetComponent<engine::AudioSource>();
}

void UI_Configuracion::OnPointerDown(const engine::PointerEvent&) {
    if (Sonidos* sonidos = servicio<Sonidos>(world()); fuente && sonidos && sonidos->seleccionar) {
        // The source is borrowed from the camera's object, so clip, loop and volume are set before
        // Play.
        fuente->setClip(sonidos->seleccionar);
        fuente->setLoop(false);
        fuente->setVolume(0.5f);
        fuente->Play();
    }
    if (UI_Canvas* ui_canvas = servicio<UI_Canvas>(world()); ui_canvas && ui_canvas->cartel_configuracion)
        ui_canvas->cartel_configuracion->SetActive(true);
}

NOCHE_REGISTER(UI_Configuracion)

}  // namespace noche
