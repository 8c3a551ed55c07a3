#include "pursuer/VistaPsicopata.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/EstadoJuego.h"
#include "game/Layers.h"
#include "player/Agitacion.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace noche {

namespace {
constexpr float kDistanciaDeAtaque = 1.25f;
}


void VistaPsicopata::Awake() {
    psicopata = world().FindObjectOfType<Psicopata>(true);
    jugador = world().FindObjectOfType<Jugador>(true);
    if (!mesh_collider) mesh_collider = GetComponent<engine::MeshCollider>();
    if (!capsule_collider) capsule_collider = GetComponent<engine::CapsuleCollider>();
    // The player's agitation is reached through the pursuer.
}

void VistaPsicopata::Update() {
    loVe = lo_ve();
    if (!loVe && !en_zona && psicopata && psicopata->agitacion) psicopata->agitacion->activada = false;
}

bool VistaPsicopata::lo_ve() {
    if (!psicopata || !jugador) return false;
    engine::RaycastHit hit;
    return psicopata->raycast_hit(jugador->transform().position(), kMascaraVista, hit) && hit.collider &&
           hit.collider->CompareTag("Jugador");
}

void VistaPsicopata::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Jugador") || !psicopata || psicopata->atacando) return;
    perseguir_al_jugador();
    atacar_si_esta_cerca();
}

void VistaPsicopata::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Jugador") && !SigueDentro(other)) volver_al_cono();
}

bool VistaPsicopata::SigueDentro(engine::Collider& other) {
    // Switching from cone to capsule ends the cone's contacts too; that exit is not the player leaving.
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    const int capa = gameObject().layer();
    if (!physics || capa < 0 || capa > 31) return false;
    physics->OverlapSphere(other.transform().position(), 0.01f, tocados_, 1u << capa);
    for (engine::Collider* c : tocados_)
        if ((c == mesh_collider || c == capsule_collider) && c->isActiveAndEnabled()) return true;
    return false;
}

void VistaPsicopata::volver_al_cono() {
    en_zona = false;
    if (mesh_collider) mesh_collider->setEnabled(true);
    if (capsule_collider) capsule_collider->setEnabled(false);
}

void VistaPsicopata::perseguir_al_jugador() {
    if (EstadoJuego* estadoJuego = servicio<EstadoJuego>(world()); estadoJuego && estadoJuego->modoFantasma)
        return;
    if (loVe) {
        if (!hacer_ojos_ciegos) {
            perseguir();
            en_zona = true;
        } else {
            en_zona = false;
        }
        if (mesh_collider) mesh_collider->setEnabled(false);
        if (capsule_collider) capsule_collider->setEnabled(true);
    } else if (en_zona) {
        // A player once seen is followed out of sight while they stay inside the capsule.
        if (hacer_ojos_ciegos)
            en_zona = false;
        else
            perseguir();
    }
}

void VistaPsicopata::perseguir() {
    if (!psicopata || !jugador) return;
    psicopata->actualizar_destino(jugador->posicion_para_la_persecucion(), Psicopata::PersiguiendoA::Jugador);
    psicopata->activar_estado(psicopata->EstadoPersecucion);
}

void VistaPsicopata::atacar_si_esta_cerca() {
    if (!psicopata || !jugador || hacer_ojos_ciegos) return;
    if (glm::distance(psicopata->transform().position(), jugador->transform().position()) <
        kDistanciaDeAtaque)
        psicopata->atacar();
}

void VistaPsicopata::ajustar_escala_de_vision(bool agrandar) {
    glm::vec3 escala = transform().localScale();
    escala.x = agrandar ? escala_x_inicial : escala_x_final;
    transform().setLocalScale(escala);
}

NOCHE_REGISTER(VistaPsicopata, engine::Field("mesh_collider", &VistaPsicopata::mesh_collider).Required(),
               engine::Field("capsule_collider", &VistaPsicopata::capsule_collider).Required(),
               engine::Field("en_zona", &VistaPsicopata::en_zona),
               engine::Field("hacer_ojos_ciegos", &VistaPsicopata::hacer_ojos_ciegos))

}  // namespace noche
