/*
 * Holds the pursuer's body and passes control between three state behaviours, patrol, alert and
 * chase, through activar_estado, which disables the old one before enabling the new. States and
 * noises set destinations through actualizar_destino, which refuses them while the pursuer is
 * held, attacking or getting up. Attacks, knockouts and doors interrupt the walk and share the
 * animator's speed and the agent's stop flag, so each has a matching step that restores them.
 * Awake gathers the components before Start applies the difficulty and books the first patrol.
 * Changes of state and incidents go out as world events.
 */
#include "pursuer/Psicopata.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/EstadoJuego.h"
#include "game/Eventos.h"
#include "game/Layers.h"
#include "game/PuertasDeLaCasa.h"
#include "game/Sonidos.h"
#include "items/Hueso.h"
#include "player/Agitacion.h"
#include "player/FP_Controller.h"
#include "player/FP_Joystick.h"
#include "player/Jugador.h"
#include "player/Mirar_A.h"
#include "pursuer/DragRigidbody.h"
#include "pursuer/EstadoAlerta.h"
#include "pursuer/EstadoPatrulla.h"
#include "pursuer/EstadoPersecucion.h"
#include "pursuer/Pasos.h"
#include "pursuer/VistaPsicopata.h"
#include "pursuer/Voz.h"

namespace noche {

namespace {
// The pursuer rests this long at the start of a night, whatever the difficulty.
constexpr float kDescanso = 40.0f;
}  // namespace

void Psicopata::Awake() {
    nav_mesh_agent = engine::RequireComponent<engine::NavMeshAgent>(*this);
    EstadoPatrulla = engine::RequireComponent<noche::EstadoPatrulla>(*this);
    EstadoAlerta = engine::RequireComponent<noche::EstadoAlerta>(*this);
    EstadoPersecucion = engine::RequireComponent<noche::EstadoPersecucion>(*this);
    animator = engine::RequireComponent<engine::Animator>(*this);
    mirar_a = GetComponent<Mirar_A>();
    pasos = GetComponent<Pasos>();
    colliderModoFantasma = GetComponent<engine::BoxCollider>();
    voz = GetComponent<Voz>();
    drag_rigidbody = GetComponent<DragRigidbody>();
    // The body hangs under the pursuer; one pursuer per house, so its bones are all the house has.
    huesos = gameObject().GetComponentsInChildren<Hueso>(true);
    // A body prefab under the pursuer brings its own renderers; the scene cannot name what is inside it.
    if (!mesh_psicopata)
        mesh_psicopata = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    // A renderer assigned in the scene is kept; otherwise the first one found with the matching
    // object name is taken.
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!mesh_cuchillo && r->gameObject().name() == "Cuchillo") mesh_cuchillo = r;
        if (!mesh_gancho && r->gameObject().name() == "Gancho") mesh_gancho = r;
    }
    // Any of these may be missing from a scene, so the code below tests each for null before using
    // it.
    jugador = world().FindObjectOfType<Jugador>(true);
    vista_psicopata = world().FindObjectOfType<VistaPsicopata>(true);
    joystick = world().FindObjectOfType<FP_Joystick>(true);
    controlador = world().FindObjectOfType<FP_Controller>(true);
    agitacion = world().FindObjectOfType<Agitacion>(true);
}

void Psicopata::Start() {
    AplicarDificultad();
    en_reposo = true;
    EmitirEstado();
    Invoke(&Psicopata::despertar, kDescanso);
}

void Psicopata::AplicarDificultad() {
    // Without the menu's settings (a room built for a test) the pursuer keeps the pace its scene gave it,
    // and so it does for an unknown difficulty.
    const EstadoJuego* juego = servicio<EstadoJuego>(world());
    const ReglasDeDificultad* reglas = juego ? juego->reglas().reglas : nullptr;
    if (!reglas) return;
    // The rules hold a pointer to a member of ritmos, so the difficulty picks one whole set of
    // paces, which then replaces the values read from the scene.
    const RitmoDelPsicopata& r = ritmos.*(reglas->ritmo);
    velocidadPatrulla = r.velocidadPatrulla;
    velocidadPersecucion = r.velocidadPersecucion;
    velocidadAlerta = r.velocidadAlerta;
    tiempoDormir = r.tiempoDormir;
}

void Psicopata::despertar() {
    // A noise during the rest may already have sent the pursuer off. Its accepted destination
    // cleared en_reposo, and this delayed call must then not pull it back into patrol.
    if (en_reposo) activar_estado(EstadoPatrulla);
}

// Passing the state that is already current restarts it, because it is disabled and enabled again;
// a second noise during a chase relies on this. Passing null leaves the pursuer without a state.
void Psicopata::activar_estado(engine::Behaviour* estado) {
    if (estado_actual) estado_actual->setEnabled(false);
    estado_actual = estado;
    if (estado_actual) {
        // Logged before enabling: the routine's first step may already hand over to the next state.
        EmitirEstado();
        estado_actual->setEnabled(true);
    }
}

// Turns the current state pointer into an event value and emits it only when it differs from the
// last one sent, so a restarted chase is not announced twice.
void Psicopata::EmitirEstado() {
    EstadoPsicopata estado = EstadoPsicopata::Dormido;
    // The extra null test matters when a state component is missing: two null pointers would
    // compare equal, and a pursuer without a state would be reported as patrolling.
    if (estado_actual == EstadoPatrulla && estado_actual)
        estado = EstadoPsicopata::Patrulla;
    else if (estado_actual == EstadoAlerta && estado_actual)
        estado = EstadoPsicopata::Alerta;
    else if (estado_actual == EstadoPersecucion && estado_actual)
        estado = EstadoPsicopata::Persecucion;
    if (estado == ultimoEstadoEmitido) return;
    ultimoEstadoEmitido = estado;
    world().events().Emit(EstadoDelPsicopata{estado});
}

// Sets the agent's speed and ties the animation to it, so a speed of 2 runs the animator at 2.46.
// A mode other than chase or patrol changes neither.
void Psicopata::inicializar_estado(Modo m) {
    float velocidad = 0.0f;
    if (m == Modo::Persecucion)
        velocidad = velocidadPersecucion;
    else if (m == Modo::Patrulla)
        velocidad = velocidadPatrulla;
    else
        return;
    if (nav_mesh_agent) nav_mesh_agent->speed = velocidad;
    if (animator) animator->speed = velocidad * 1.23f;
}

// The sight scale and persiguiendo are updated before the agent is checked, so they change even
// when the destination is refused. Only an accepted destination clears en_reposo and reaches
// destino_actual, which nuevo_ruido compares later noises with.
void Psicopata::actualizar_destino(glm::vec3 destino, PersiguiendoA pa) {
    switch (pa) {
        case PersiguiendoA::Jugador:
            if (vista_psicopata) vista_psicopata->ajustar_escala_de_vision(false);
            persiguiendo = true;
            break;
        case PersiguiendoA::Objeto:
            if (vista_psicopata) vista_psicopata->ajustar_escala_de_vision(false);
            persiguiendo = false;
            break;
        case PersiguiendoA::PuntoDeDestino:
            if (vista_psicopata) vista_psicopata->ajustar_escala_de_vision(true);
            persiguiendo = false;
            break;
        default:
            break;
    }
    if (!nav_mesh_agent || !nav_mesh_agent->isActiveAndEnabled() || inmovil || atacando || levantandose) return;
    nav_mesh_agent->SetDestination(destino);
    nav_mesh_agent->setIsStopped(false);
    en_reposo = false;
    destino_actual = destino;
}

void Psicopata::detener() {
    if (nav_mesh_agent && nav_mesh_agent->isActiveAndEnabled()) nav_mesh_agent->setIsStopped(true);
}

void Psicopata::reaunudar() {
    if (nav_mesh_agent && nav_mesh_agent->isActiveAndEnabled()) nav_mesh_agent->setIsStopped(false);
}

// A path still being computed does not count as arrival. Neither does a missing or disabled agent,
// so a chase does not turn into a search while the body lies unconscious.
bool Psicopata::en_destino() const {
    return nav_mesh_agent && nav_mesh_agent->isActiveAndEnabled() &&
           nav_mesh_agent->remainingDistance() <= nav_mesh_agent->stoppingDistance &&
           !nav_mesh_agent->pathPending();
}

// Following needs both the player as the latest target and en_zona set by the sight. A noise turns
// persiguiendo off, so a chase after a noise ends on arrival.
bool Psicopata::sigue_al_jugador() const {
    return persiguiendo && vista_psicopata && vista_psicopata->en_zona;
}

// The forcing flag wins over a request to enable, so a state cannot switch this collider on while
// the player overlaps the pursuer.
void Psicopata::ColliderModoFantasmaActivado(bool e) {
    if (colliderModoFantasma) colliderModoFantasma->setEnabled(e && !forzarColliderTriggerModoFantasma);
}

void Psicopata::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Puerta")) abrir_puerta(other);
    if (other.CompareTag("Jugador")) {
        forzarColliderTriggerModoFantasma = true;
        if (colliderModoFantasma) colliderModoFantasma->setEnabled(false);
    }
}

void Psicopata::OnTriggerStay(engine::Collider& other) {
    // If one of the player's colliders leaves while another is still inside, the next report sets
    // the flag again.
    if (other.CompareTag("Jugador")) forzarColliderTriggerModoFantasma = true;
}

void Psicopata::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Jugador")) forzarColliderTriggerModoFantasma = false;
}

void Psicopata::atacar() {
    // Losing sight of the player or being unconscious cancels the attack before anything has
    // changed.
    if (desmayado || !vista_psicopata || !vista_psicopata->loVe) return;
    // Out through the exit door, the player is past harm.
    if (const SalidaDeLaCasa* salida = servicio<SalidaDeLaCasa>(world()); salida && salida->salida_abierta())
        return;
    if (EstadoJuego* estadoJuego = servicio<EstadoJuego>(world()); estadoJuego && estadoJuego->modoFantasma)
        return;
    if (jugador) jugador->morir(true);
    detener();
    if (animator) {
        // The walking pace is dropped so that the attack plays at normal speed. Estado is set to 2
        // here, to 1 at a door and to 0 when the walk resumes.
        animator->speed = 1.0f;
        animator->SetInteger("Estado", 2);
    }
    // While this is set, new destinations and noises are refused, forced noises included;
    // resetear_despues_del_ataque clears it.
    atacando = true;
    if (mirar_a) mirar_a->Activar(true);
    if (Sonidos* sonidos = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), sonidos->psicopata_grito, transform().position(), 0.7f);
    world().events().Emit(PsicopataAtaca{});
}

void Psicopata::abrir_puerta(engine::Collider& puerta) {
    auto* p = puerta.GetComponent<PuertaDeLaCasa>();
    // A tagged collider without the door component, or a door already open for passing, does not
    // hold the pursuer up.
    if (!p || p->abierta_para_pasar()) return;
    p->abrir_para_pasar();
    suspender_destino();
    // A faster pursuer takes longer at a door.
    tiempo_en_abrir_puertas = nav_mesh_agent ? nav_mesh_agent->speed * 0.4f : 0.0f;
    // At an agent speed of 2.5 the door takes one second.
    Invoke(&Psicopata::continuar_hacia_destino, tiempo_en_abrir_puertas);
    world().events().Emit(PsicopataAbrePuerta{puerta.gameObject().name()});
}

// Pairs with continuar_hacia_destino: this stops the agent but leaves its destination alone, and
// the other lets it go on and gives the animator back the pace saved here.
void Psicopata::suspender_destino() {
    if (!nav_mesh_agent || !nav_mesh_agent->isActiveAndEnabled()) return;
    nav_mesh_agent->setIsStopped(true);
    if (animator) {
        // Saved before the door pace overwrites it on the next line.
        velocidad_anterior = animator->speed;
        animator->speed = 1.8f;
        animator->SetInteger("Estado", 1);
    }
}

void Psicopata::continuar_hacia_destino() {
    if (!nav_mesh_agent || !nav_mesh_agent->isActiveAndEnabled()) return;
    nav_mesh_agent->setIsStopped(false);
    if (animator) {
        animator->speed = velocidad_anterior;
        animator->SetInteger("Estado", 0);
    }
}

// Without a punto_sotano the pursuer is held where it stands. From then on inmovil makes it refuse
// destinations and noises.
void Psicopata::encerrar_en_el_sotano() {
    if (punto_sotano) resetear_posicion(punto_sotano->position());
    inmovil = true;
}

void Psicopata::retirar() {
    gameObject().SetActive(false);
}

void Psicopata::arrastrar(bool arrastrado) {
    if (drag_rigidbody) drag_rigidbody->arrastrar = arrastrado;
}

void Psicopata::ojos_ciegos(bool ciegos) {
    if (vista_psicopata) vista_psicopata->hacer_ojos_ciegos = ciegos;
}

void Psicopata::nuevo_ruido(engine::Transform* tf, bool forzar) {
    if (tf) nuevo_ruido(tf->position(), forzar);
}

// A noise within the stopping distance of the current destination is ignored, since the pursuer is
// headed there already. With a stopping distance of 1, a noise 0.5 away is refused and one 3 away
// is accepted. The forzar argument lifts only this distance test, not the held or attacking ones.
void Psicopata::nuevo_ruido(glm::vec3 posicion, bool forzar) {
    const float d = glm::distance(destino_actual, posicion);
    const float parada = nav_mesh_agent ? nav_mesh_agent->stoppingDistance : 0.0f;
    // Neither walls nor distance nor sleep filter a noise: anywhere in the house it sends the pursuer.
    const bool aceptado = (d > parada || forzar) && !inmovil && !atacando;
    // Refused noises are announced too, with aceptado false.
    world().events().Emit(RuidoOido{posicion, aceptado});
    if (!aceptado) return;
    // The destination goes in before the state, because the chase tests for arrival as soon as it
    // starts and would otherwise judge the old destination.
    actualizar_destino(posicion, PersiguiendoA::Objeto);
    activar_estado(EstadoPersecucion);
}

// Swaps the walking body for the limp one and back: the animator and agent are on exactly when the
// bones and the drag component are off. The current state is not changed here, so it is still the
// current one on waking.
void Psicopata::ragdoll(bool e) {
    if (agitacion) agitacion->activada = false;
    if (animator) animator->setEnabled(!e);
    if (nav_mesh_agent) nav_mesh_agent->setEnabled(!e);
    desmayado = e;
    if (drag_rigidbody) drag_rigidbody->setEnabled(e);
    for (Hueso* h : huesos)
        if (h) h->ragdoll(e);
    if (e) {
        world().events().Emit(PsicopataDesmayado{});
        // The fall books its own recovery, which ends by calling ragdoll(false).
        StartCoroutine(resetear_desmayo());
    }
}

engine::Routine Psicopata::resetear_desmayo() {
    // The last three seconds belong to the fade, so a tiempoDormir of 20 waits 17 here and 3
    // below. A value of 3 or less skips this wait, and the pursuer still sleeps for three seconds.
    if (tiempoDormir - 3.0f > 0.0f) co_await engine::WaitForSeconds(tiempoDormir - 3.0f);
    StartCoroutine(Desaparecer());
    co_await engine::WaitForSeconds(3.0f);
    // Comes before the warp so that the agent is enabled again when it is moved.
    ragdoll(false);
    if (nav_mesh_agent) nav_mesh_agent->Warp(obtener_punto_mas_lejano());
    // The glm constructor takes w first, so this is the identity rotation and clears the tilt left
    // by the fall.
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (mirar_a) mirar_a->Activar(false);
    world().events().Emit(PsicopataRecuperado{});
    StartCoroutine(levantarse());
}

engine::Routine Psicopata::levantarse() {
    if (!animator) co_return;
    // The body stands up at the clip's own pace; the pace its state asks for (now or meanwhile) waits
    // until it stands.
    float ritmo = animator->speed;
    animator->speed = 1.0f;
    animator->Play("Levantarse");
    levantandose = true;
    detener();
    // Ends when the clip is over or when the pursuer is knocked out again while rising.
    while (animator->IsInState("Levantarse") && !desmayado) {
        co_await engine::NextFrame{};
        // A speed other than 1 means a state asked for its pace during the clip. If a chase at
        // speed 3 sets 3.69, that value is kept for later and the clip goes back to 1.
        if (animator->speed != 1.0f) ritmo = std::exchange(animator->speed, 1.0f);
    }
    levantandose = false;
    // A new knockout has its own recovery, so this routine must leave the animator's speed and the
    // agent alone.
    if (desmayado) co_return;
    animator->speed = ritmo;
    // An attack or a hold that began during the clip keeps the agent stopped.
    if (!atacando && !inmovil) reaunudar();
}

void Psicopata::PonerMaterial(engine::Material* m) {
    // A material left unassigned leaves the renderers with the one they have.
    if (!m) return;
    if (mesh_psicopata) mesh_psicopata->setSharedMaterial(m);
    if (mesh_cuchillo) mesh_cuchillo->setSharedMaterial(m);
    if (mesh_gancho) mesh_gancho->setSharedMaterial(m);
}

engine::Routine Psicopata::Desaparecer() {
    constexpr float kDuracion = 3.0f;
    // The material is shared and keeps the alpha the last fade ended on, so it is made opaque
    // before the renderers receive it.
    if (psicopata_transparente) psicopata_transparente->setColor({1, 1, 1, 1});
    PonerMaterial(psicopata_transparente);
    const float t0 = world().time().time();
    const float fin = t0 + kDuracion;
    while (world().time().time() < fin) {
        // Alpha falls evenly with time: 1.5 seconds in, it is 0.5.
        const float alfa = glm::mix(1.0f, 0.0f, (world().time().time() - t0) / kDuracion);
        if (psicopata_transparente) psicopata_transparente->setColor({1, 1, 1, alfa});
        PonerMaterial(psicopata_transparente);
        co_await engine::WaitForFixedUpdate{};
    }
    // Back to the opaque material, so that the body is visible again when it wakes.
    PonerMaterial(psicopata_difuso);
}

void Psicopata::resetear_posicion(glm::vec3 punto) {
    if (nav_mesh_agent) nav_mesh_agent->Warp(punto);
}

void Psicopata::resetear_despues_del_ataque() {
    reaunudar();
    // Resting keeps the footsteps silent until the patrol has a destination accepted, which clears
    // the flag.
    en_reposo = true;
    // The patrol's first destination is refused here (still attacking and held); it retries next frame.
    activar_estado(EstadoPatrulla);
    atacando = false;
    if (mirar_a) mirar_a->Activar(false);
    inmovil = false;
}

float Psicopata::tiempo_entre_pasos() const {
    const bool persiguiendo_ahora = EstadoPersecucion && EstadoPersecucion->isActiveAndEnabled();
    return tiempoEntrePasos / (persiguiendo_ahora ? velocidadPersecucion : velocidadPatrulla);
}

// Picks the waypoint farthest from the player, where the pursuer wakes after a knockout. On a tie
// the earlier one stays, and null entries are passed over. With no patrol, or with no waypoint at
// index 0, the pursuer's own position is returned.
glm::vec3 Psicopata::obtener_punto_mas_lejano() const {
    // The member EstadoPatrulla hides the class of the same name, hence the noche:: qualifier; the
    // cast gives access to the waypoint list.
    auto* patrulla = dynamic_cast<noche::EstadoPatrulla*>(EstadoPatrulla);
    if (!patrulla || patrulla->puntos_de_camino.empty() || !patrulla->puntos_de_camino[0])
        return transform().position();
    // Without a player, distances are measured from the world origin.
    const glm::vec3 j = jugador ? jugador->transform().position() : glm::vec3(0.0f);
    engine::Transform* mejor = patrulla->puntos_de_camino[0];
    for (engine::Transform* p : patrulla->puntos_de_camino)
        if (p && glm::distance(p->position(), j) > glm::distance(mejor->position(), j)) mejor = p;
    return mejor->position();
}

// Tests the line from the eyes, or from the object's own position when ojos is unset, to the given
// point. Without a physics world it reports no hit.
bool Psicopata::raycast_hit(glm::vec3 punto, std::uint32_t layerMask, engine::RaycastHit& hit) const {
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    const glm::vec3 desde = ojos ? ojos->position() : transform().position();
    return physics && physics->Linecast(desde, punto, hit, layerMask);
}

std::string Psicopata::SuperficieTag() const {
    engine::RaycastHit hit;
    // The line runs down to two units below the pursuer's position, and the mask limits it to the
    // PisoAgente layers. When it meets nothing, the tag comes back empty.
    if (!raycast_hit(transform().position() - glm::vec3(0, 2, 0), mascara::PisoAgente, hit) || !hit.collider)
        return {};
    return hit.collider->tag();
}

void Psicopata::pedir_voz(int estado) {
    if (voz) voz->SolicitarVoz(estado);
}

void Psicopata::Update() {
    // The walk blends into the run by how fast the agent really goes.
    if (animator && nav_mesh_agent && nav_mesh_agent->isActiveAndEnabled())
        animator->SetFloat("Velocidad", glm::length(nav_mesh_agent->velocity()));
    const bool buscando = EstadoAlerta && EstadoAlerta->isActiveAndEnabled();
    // No steps from a body standing still (held at a door, waiting below a player out of reach).
    const bool anda = nav_mesh_agent && nav_mesh_agent->isActiveAndEnabled() &&
                      glm::length(nav_mesh_agent->velocity()) > 0.2f;
    if (!atacando && !desmayado && !en_reposo && !buscando && anda) {
        const float ahora = world().time().time();
        // The gap is counted from the last step played, so a long halt is followed by one step and
        // not by a burst of missed ones.
        if (ahora - ultimoPaso > tiempo_entre_pasos()) {
            if (pasos) pasos->PlayFootstepSounds(fuentePasos);
            ultimoPaso = ahora;
        }
    }
    // The rest of the method handles only the dragging sound, which needs this source.
    if (!fuenteExtra) return;
    const bool moviendose = (joystick && joystick->enMovmiento) || (controlador && controlador->enMovimiento);
    // The sound plays only while the body is dragged and the player moves by either control. Play
    // is called just when the source is silent, as calling it in every frame would keep restarting
    // the sound.
    if (drag_rigidbody && drag_rigidbody->esta_arrastrando && moviendose) {
        if (!fuenteExtra->isPlaying()) fuenteExtra->Play();
    } else if (fuenteExtra->isPlaying()) {
        fuenteExtra->Stop();
    }
}

void Psicopata::OnDisable() {
    // The chase switches agitation on, and clearing it here keeps it from outlasting a disabled
    // pursuer.
    if (agitacion) agitacion->activada = false;
}

namespace {
// The scene tunes the pursuer's four paces value by value, under the names they have always had.
engine::ClassEntry CampoDeRitmo(const char* nombre, RitmoDelPsicopata RitmosDelPsicopata::*ritmo,
                                float RitmoDelPsicopata::*valor) {
    // The field is built by hand because its value sits two levels deep. The lambda keeps both
    // member pointers and follows them in turn, so velocidadPatrullaF is read into
    // ritmos.facil.velocidadPatrulla.
    engine::FieldInfo f;
    f.name = nombre;
    f.typeName = typeid(float).name();
    f.apply = [ritmo, valor](engine::Component& c, const engine::Json& j,
                             const engine::RefResolver& r) -> std::string {
        auto* p = dynamic_cast<Psicopata*>(&c);
        // Errors are returned as text for the caller to report.
        if (!p) return "field does not belong to this component";
        return engine::FieldTraits<float>::Read(j, (p->ritmos.*ritmo).*valor, r);
    };
    engine::ClassEntry e;
    e.field = std::move(f);
    return e;
}
using R = RitmosDelPsicopata;
using P = RitmoDelPsicopata;
}  // namespace

// The last letter of a pace field names its set: F for facil, N for normal, D for dificil and E
// for extrema. The plain velocidadAlerta and tiempoDormir fields hold only until AplicarDificultad
// finds rules to apply. Scene data refers to these strings, so changing one here means changing it
// there too.
NOCHE_REGISTER(Psicopata, engine::Field("modo", &Psicopata::modo),
               engine::Field("persiguiendoA", &Psicopata::persiguiendoA),
               engine::Field("velocidadAlerta", &Psicopata::velocidadAlerta),
               engine::Field("tiempoDormir", &Psicopata::tiempoDormir),
               CampoDeRitmo("velocidadPatrullaF", &R::facil, &P::velocidadPatrulla),
               CampoDeRitmo("velocidadPersecucionF", &R::facil, &P::velocidadPersecucion),
               CampoDeRitmo("velocidadAlertaF", &R::facil, &P::velocidadAlerta),
               CampoDeRitmo("tiempoDormirF", &R::facil, &P::tiempoDormir),
               CampoDeRitmo("velocidadPatrullaN", &R::normal, &P::velocidadPatrulla),
               CampoDeRitmo("velocidadPersecucionN", &R::normal, &P::velocidadPersecucion),
               CampoDeRitmo("velocidadAlertaN", &R::normal, &P::velocidadAlerta),
               CampoDeRitmo("tiempoDormirN", &R::normal, &P::tiempoDormir),
               CampoDeRitmo("velocidadPatrullaD", &R::dificil, &P::velocidadPatrulla),
               CampoDeRitmo("velocidadPersecucionD", &R::dificil, &P::velocidadPersecucion),
               CampoDeRitmo("velocidadAlertaD", &R::dificil, &P::velocidadAlerta),
               CampoDeRitmo("tiempoDormirD", &R::dificil, &P::tiempoDormir),
               CampoDeRitmo("velocidadPatrullaE", &R::extrema, &P::velocidadPatrulla),
               CampoDeRitmo("velocidadPersecucionE", &R::extrema, &P::velocidadPersecucion),
               CampoDeRitmo("velocidadAlertaE", &R::extrema, &P::velocidadAlerta),
               CampoDeRitmo("tiempoDormirE", &R::extrema, &P::tiempoDormir),
               engine::Field("ojos", &Psicopata::ojos),
               engine::Field("psicopata_difuso", &Psicopata::psicopata_difuso),
               engine::Field("psicopata_transparente", &Psicopata::psicopata_transparente),
               engine::Field("fuenteExtra", &Psicopata::fuenteExtra).Required(),
               engine::Field("fuentePasos", &Psicopata::fuentePasos).Required(),
               engine::Field("mesh_psicopata", &Psicopata::mesh_psicopata),
               engine::Field("mesh_cuchillo", &Psicopata::mesh_cuchillo),
               engine::Field("mesh_gancho", &Psicopata::mesh_gancho),
               engine::Field("punto_sotano", &Psicopata::punto_sotano).Required(),
               engine::Operation("despertar", &Psicopata::despertar),
               engine::Operation("continuar_hacia_destino", &Psicopata::continuar_hacia_destino),
               engine::Operation("resetear_despues_del_ataque", &Psicopata::resetear_despues_del_ataque))

}  // namespace noche
