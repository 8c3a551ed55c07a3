/*
 * The box can be taken once its chest is open and until it is placed. What happens to it
 * afterwards is split into separate operations, which freeze the body, mark it placed, release the
 * pieces or switch the colliders to triggers. None of these calls another, so their order is up to
 * the caller.
 */
#include "items/CajaDeMadera.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Piezas.h"
#include "game/Sonidos.h"
#include "items/Baul.h"
#include "items/ObjetosEnMano.h"

namespace noche {

void CajaDeMadera::Awake() {
    Objeto::Awake();
    colider = GetComponent<engine::BoxCollider>();
    body = GetComponent<engine::Rigidbody>();
}

// A box with no chest assigned cannot be taken. Update uses this to offer the action, and
// accion_general asks again in case it is called by another route.
bool CajaDeMadera::se_puede_tomar() const {
    return baul && baul->abierto && !colocada;
}

void CajaDeMadera::Update() {
    asignar_accion(se_puede_tomar() ? Accion::Agarrar : Accion::SinAccion, true);
}

void CajaDeMadera::accion_general() {
    if (!se_puede_tomar()) return;
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::caja_de_madera), "E_Caja");
}

void CajaDeMadera::inmovilizar() {
    if (!body) return;
    // Kinematic and without gravity, the body no longer answers to forces and stays where it is
    // put.
    body->setIsKinematic(true);
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    body->setUseGravity(false);
}

void CajaDeMadera::colocar() {
    // Ends the taking for good as far as this class goes: se_puede_tomar stays false while this is
    // set, and nothing here resets it.
    colocada = true;
    if (colider) colider->setEnabled(false);
}

void CajaDeMadera::explotar() {
    for (engine::Rigidbody* t : trozos) {
        if (!t) continue;
        dejar_caer(t);
    }
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->caja_rompiendose, transform().position(),
                                             0.15f);
}

// Changes just the listed colliders; colider is affected only if it is in the list too.
void CajaDeMadera::trigger(bool t) {
    for (engine::BoxCollider* c : box_colliders)
        if (c) c->setIsTrigger(t);
}

NOCHE_REGISTER(CajaDeMadera, engine::Inherit(Objeto::StaticClassInfo()),
               engine::Field("trozos", &CajaDeMadera::trozos).Required(),
               engine::Field("box_colliders", &CajaDeMadera::box_colliders),
               engine::Field("baul", &CajaDeMadera::baul).Required(),
               engine::Operation("inmovilizar", &CajaDeMadera::inmovilizar),
               engine::Operation("colocar", &CajaDeMadera::colocar),
               engine::Operation("explotar", &CajaDeMadera::explotar),
               engine::Operation("trigger", &CajaDeMadera::trigger))

}  // namespace noche
