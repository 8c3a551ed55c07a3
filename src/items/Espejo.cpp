/*
 * Lets the mirror be broken once, while a Martillo is in hand. Update offers or withdraws the
 * action each frame, and accion_general drops the glass, disables the mirror's own collider, plays
 * the sounds and emits the event. ya_esta_roto links the two: it blocks a second break and keeps
 * the action withdrawn.
 */
#include "items/Espejo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Eventos.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Martillo.h"

namespace noche {

void Espejo::Awake() {
    Elemento::Awake();
    fuente_de_sonido = GetComponent<engine::AudioSource>();
    box_collider = GetComponent<engine::BoxCollider>();
}

void Espejo::Update() {
    const bool puede = !ya_esta_roto && LlevaEnMano<Martillo>(world());
    asignar_accion(puede ? Accion::Romper : Accion::SinAccion, true);
}

void Espejo::accion_general() {
    if (ya_esta_roto) return;
    engine::Random& r = world().random();
    for (engine::Rigidbody* vidrio : vidrios) {
        // Empty entries in the vidrios field are skipped.
        if (!vidrio) continue;
        dejar_caer(vidrio);
        const float x = r.Range(-1.0f, 1.0f);
        const float y = r.Range(-1.0f, 1.0f);
        // Each piece turns at -3 about z, with up to 1 either way on x and y, so the pieces tumble
        // alike but not identically.
        vidrio->setAngularVelocity({x, y, -3.0f});
    }
    if (fuente_de_sonido) fuente_de_sonido->Play();
    // With its box disabled, the mirror no longer stops rays or bodies on their way to what is
    // behind it.
    if (box_collider) box_collider->setEnabled(false);
    ya_esta_roto = true;
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->romper_vidrio, transform().position(), 0.2f);
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::EspejoRoto});
}

NOCHE_REGISTER(Espejo, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("vidrios", &Espejo::vidrios),
               engine::Field("ya_esta_roto", &Espejo::ya_esta_roto))

}  // namespace noche
