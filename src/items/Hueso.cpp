/*
 * Switches a bone between a fixed pose and a free physics body, and lets the player hold it.
 * Holding is kept in two places, the Cartera's hueso_en_mano and the pursuer's dragging state,
 * which agarrarse and soltarse change together. Update lets go when the pursuer is no longer
 * passed out, and ragdoll(false) does so at once after restoring the saved pose.
 */
#include "items/Hueso.h"

#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Perseguidor.h"
#include "items/Cartera.h"
#include "items/ObjetosEnMano.h"

namespace noche {

namespace {
// Scales the direction given to aplicar_fuerza: a unit vector sends the bone off at 1.7 units per
// second.
constexpr float kEmpuje = 1.7f;
}  // namespace

void Hueso::Awake() {
    Elemento::Awake();
    psicopata = GetComponentInParent<Perseguidor>();
    if (!psicopata) psicopata = world().FindObjectOfType<Perseguidor>(true);
    rb = engine::RequireComponent<engine::Rigidbody>(*this);
    cl = GetComponent<engine::Collider>();
}

void Hueso::OnEnable() {
    // Only the first enable records the pose. A later one could find the bone sprawled, and that
    // would become the pose to stand up in.
    if (rotacion_tomada) return;
    rotacion = transform().localEulerAngles();
    posicion = transform().localPosition();
    rotacion_tomada = true;
}

void Hueso::Update() {
    if (psicopata && psicopata->esta_desmayado() && tipo == Tipo::Agarrable) {
        asignar_accion(Accion::Agarrar, true);
    } else {
        // Passing false leaves the bone on its own layer while it offers nothing.
        asignar_accion(Accion::SinAccion, false);
        // Runs on every such frame, but accion_secundaria ignores it unless this bone is the one
        // held.
        accion_secundaria(true);
    }
}

void Hueso::accion_general() {
    // What is carried may be another bone, whose soltarse clears hueso_en_mano and stops the
    // dragging, so it must finish before agarrarse sets both.
    if (Cartera* c = servicio<Cartera>(world()); c && c->contiene_algo())
        if (Elemento* llevado = c->obtener_contenido()) llevado->accion_secundaria(false);
    agarrarse();
}

void Hueso::accion_secundaria(bool) {
    if (Cartera* cartera = servicio<Cartera>(world()); cartera && cartera->hueso_en_mano == this) soltarse();
}

void Hueso::agarrarse() {
    if (Cartera* cartera = servicio<Cartera>(world())) cartera->hueso_en_mano = this;
    if (psicopata) psicopata->arrastrar(true);
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::agarrar), "E_Agarrar");
}

void Hueso::soltarse() {
    if (Cartera* cartera = servicio<Cartera>(world())) cartera->hueso_en_mano = nullptr;
    if (psicopata) psicopata->arrastrar(false);
    ObjetosEnMano::vaciar_manos(world());
}

void Hueso::ragdoll(bool estado) {
    if (rb) {
        rb->setIsKinematic(!estado);
        rb->setUseGravity(estado);
        rb->setCollisionDetectionMode(estado ? engine::CollisionDetectionMode::ContinuousDynamic
                                             : engine::CollisionDetectionMode::ContinuousSpeculative);
        // Leftover motion is cleared so that it does not carry over into the next fall.
        if (!estado) {
            rb->setVelocity(glm::vec3(0.0f));
            rb->setAngularVelocity(glm::vec3(0.0f));
        }
    }
    if (estado) return;
    transform().setLocalPosition(posicion);
    transform().setLocalEulerAngles(rotacion);
    // Standing up lets go of a bone in the player's hand on this very frame.
    accion_secundaria(true);
}

void Hueso::aplicar_fuerza(glm::vec3 direccion) {
    // The ragdoll comes first because a velocity has no lasting effect on a kinematic body.
    if (psicopata) psicopata->ragdoll(true);
    if (rb) rb->setVelocity(direccion * kEmpuje);
}

NOCHE_REGISTER(Hueso, engine::Inherit(Elemento::StaticClassInfo()), engine::Field("tipo", &Hueso::tipo))

}  // namespace noche
