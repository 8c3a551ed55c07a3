/*
 * Shows the first child until the painting is broken and the second one afterwards. The player's
 * action and direct calls share romper, where ya_esta_roto turns repeats away, so the sound and
 * the event come once.
 */
#include "items/Cuadro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Eventos.h"
#include "game/Sonidos.h"

namespace noche {

void Cuadro::Awake() {
    Elemento::Awake();
    cuadro_sano = transform().GetChildObject(0);
    cuadro_roto = transform().GetChildObject(1);
}

void Cuadro::Start() {
    // Needs the children found in Awake.
    if (cuadro_roto) cuadro_roto->SetActive(false);
    asignar_accion(Accion::Romper, true);
}

void Cuadro::accion_general() {
    romper();
}

void Cuadro::romper() {
    if (ya_esta_roto) return;
    if (cuadro_sano) cuadro_sano->SetActive(false);
    if (cuadro_roto) cuadro_roto->SetActive(true);
    // The action is set once in Start and not refreshed each frame, so it has to be withdrawn here
    // or the broken painting would still offer to be broken.
    asignar_accion(Accion::SinAccion, true);
    ya_esta_roto = true;
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->romper_pintura, transform().position(), 0.7f);
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::CuadroRoto});
}

NOCHE_REGISTER(Cuadro, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("ya_esta_roto", &Cuadro::ya_esta_roto),
               engine::Operation("romper", &Cuadro::romper))

}  // namespace noche
