/*
 * Holds the torch still until a recent dart shot, then lets physics move it and judges whether it
 * fell. Start records the resting position and the body; Update watches the time of the last shot
 * and starts comprobar, which sets movido. Once that is true, Update offers the take action and
 * accion_general goes through.
 */
#include "items/Soplete.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "items/Bambu.h"
#include "items/ObjetosEnMano.h"

namespace noche {

void Soplete::Start() {
    posicion_inicial = transform().position();
    rig = GetComponent<engine::Rigidbody>();
    sujetar();
    bambu = Bambu::en_mano(world());
}

void Soplete::sujetar() {
    if (!rig) return;
    rig->setIsKinematic(true);
    rig->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
}

void Soplete::Update() {
    if (movido) {
        asignar_accion(Accion::Agarrar, true);
        return;
    }
    asignar_accion(Accion::SinAccion, true);
    // Any shot anywhere in the house wakes the check; only a real fall makes the torch takeable.
    if (!bambu || comprobacion_en_curso) return;
    const float t = bambu->tiempoActualEnElUltimoDisparo;
    // A shot counts for one second: fired at 10.0 it starts the check at 10.5 but not at 11.0. The
    // check waits three seconds, longer than this window, so the same shot does not start a second
    // one.
    if (t > 0.0f && world().time().time() - t < 1.0f) StartCoroutine(comprobar());
}

engine::Routine Soplete::comprobar() {
    comprobacion_en_curso = true;
    if (rig) {
        rig->setIsKinematic(false);
        rig->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    co_await engine::WaitForSeconds(3.0f);
    // At one unit or less the body turns kinematic again where it now is, and posicion_inicial
    // stays the reference for the next shot.
    movido = glm::distance(transform().position(), posicion_inicial) > 1.0f;
    if (!movido) sujetar();
    comprobacion_en_curso = false;
}

void Soplete::accion_general() {
    if (!movido) return;
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::soplete), "E_Soplete");
}

NOCHE_REGISTER(Soplete, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
