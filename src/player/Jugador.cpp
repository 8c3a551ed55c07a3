#include "player/Jugador.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/EstadoEscena.h"
#include "game/Eventos.h"
#include "game/Layers.h"
#include "game/Perseguidor.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"
#include "items/ObjetosEnMano.h"
#include "player/Agitacion.h"
#include "player/Controlador.h"
#include "player/EsquemaDeControl.h"
#include "player/FP_CameraLook.h"
#include "player/FP_Controller.h"
#include "player/Mirar_A.h"
#include "player/Parpadeo.h"

namespace noche {

namespace {

void Mostrar(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void Reproducir(engine::Animator* animator, const char* estado) {
    if (!animator) return;
    animator->setEnabled(true);
    animator->Rebind();
    animator->Play(estado);
}

}  // namespace

void Jugador::Awake() {
    psicopata = world().FindObjectOfType<Perseguidor>(true);
    controlador_movimiento = GetComponent<FP_Controller>();
    controlador_camara = GetComponent<FP_CameraLook>();
    // The camera rig sits two levels down: player, head, rig.
    if (engine::Transform* cabeza = transform().GetChild(0))
        if (engine::Transform* rig = cabeza->GetChild(0))
            camara_animator = rig->gameObject().GetComponent<engine::Animator>();
    mirar_a = gameObject().GetComponentInChildren<Mirar_A>(true);
    parpadeo = world().FindObjectOfType<Parpadeo>(true);
    // The camera's own marker comes with the interaction controller; until then the rig's first sound
    // source is the camera's.
    if (camara_animator)
        audioSource = camara_animator->gameObject().GetComponentInChildren<engine::AudioSource>(true);
    agitacion = world().FindObjectOfType<Agitacion>(true);
}

void Jugador::Start() {
    // Made now if the run has none yet, so that the keys and the mouse can take over from the first frame.
    EsquemaDeControl::De(world());
}

void Jugador::Update() {
    if (!gravedad) return;
    glm::vec3 p = transform().position();
    const float paso = gravedad_fuerza * world().time().deltaTime();
    // A floor met well below where the fall began ends it too: a body that already touched that floor
    // when it began to fall (falling from the weak floor's edge against a wall) hears no trigger from it,
    // and would fall on through the house for good.
    if (auto* fisica = world().GetSubsystem<engine::PhysicsWorld>()) {
        constexpr float kMedioCuerpo = 1.0f;
        engine::RaycastHit hit;
        if (fisica->Raycast(p, {0.0f, -1.0f, 0.0f}, hit, kMedioCuerpo + paso, mascara::PisoAgente,
                            engine::QueryTriggers::Ignore) &&
            hit.collider && (hit.collider->CompareTag("Piso") || hit.collider->CompareTag("Baldosa")) &&
            hit.point.y < inicio_de_la_caida - kMedioCuerpo) {
            p.y = hit.point.y + kMedioCuerpo;
            transform().setPosition(p);
            en_el_aire = false;
            if (!muerto && !retenido) movimiento_estado(true);
            gravedad = false;
            return;
        }
    }
    p.y -= paso;
    transform().setPosition(p);
}

void Jugador::OnTriggerEnter(engine::Collider& other) {
    // Any floor ends the fall, boards or the kitchen's tiles under the weak floor.
    if (!other.CompareTag("Piso") && !other.CompareTag("Baldosa")) return;
    en_el_aire = false;
    if (!muerto && !retenido) movimiento_estado(true);
    gravedad = false;
}

void Jugador::morir(bool atacado) {
    if (agitacion) agitacion->activada = false;
    movimiento_estado(false);
    muerto = true;
    world().events().Emit(JugadorMuerto{atacado, atacado ? std::string_view(captor) : std::string_view()});
    if (!atacado) return;
    if (mirar_a) mirar_a->Activar(true);
    ObjetosEnMano::vaciar_manos(world());
    if (Controlador* controlador = servicio<Controlador>(world())) controlador->soltar_objeto();
    Invoke(&Jugador::reproducir_animacion_morir_camara, 0.5f);
}

void Jugador::electrocutar() {
    Reproducir(camara_animator, "Electrocutar");
    morir(false);
}

void Jugador::lerp(engine::Transform* posicion_final, float suavidad) {
    if (mover) StopCoroutine(mover);
    mover = StartCoroutine(mover_con_suavidad(posicion_final, suavidad));
}

void Jugador::asignar_en_el_aire(bool estado) {
    if (estado && !gravedad) inicio_de_la_caida = transform().position().y;
    en_el_aire = estado;
    movimiento_estado(!estado);
    gravedad = estado;
}

// The run's scheme decides which controller comes back: the touch one with its camera look, or the
// keyboard one.
void Jugador::movimiento_estado(bool estado) {
    EsquemaDeControl::De(world()).Entregar(gameObject(), estado);
}

glm::vec3 Jugador::posicion_para_la_persecucion() {
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    if (!physics) return glm::vec3(0.0f);
    engine::RaycastHit hit;
    if (!physics->Raycast(transform().position(), glm::vec3(0, -1, 0), hit, 2.0f,
                          mascara::PisoAgente | mascara::PisoAgenteFantasma) ||
        !hit.collider)
        return glm::vec3(0.0f);
    // A ghost floor stands for the spot it marks, not for where the ray met it.
    if (hit.collider->gameObject().layer() == capa::PisoAgenteFantasma)
        return hit.collider->transform().position();
    return hit.point;
}

void Jugador::reproducir_animacion_morir_camara() {
    if (UI_Canvas* ui = servicio<UI_Canvas>(world())) Mostrar(ui->sangre, true);
    const bool agachado = controlador_movimiento && controlador_movimiento->crouch;
    Reproducir(camara_animator, agachado ? "Morir_2" : "Morir");
    StartCoroutine(ResucitarEncerrado());
}

engine::Routine Jugador::ResucitarEncerrado() {
    EstadoEscena* estado = servicio<EstadoEscena>(world());
    if (estado) {
        estado->SumarHora();
        if (estado->SinVidas()) {
            StartCoroutine(perder_el_juego());
            co_return;
        }
    }
    co_await engine::WaitForSeconds(3.5f);

    UI_Canvas* ui = servicio<UI_Canvas>(world());
    if (ui) Mostrar(ui->hora, true);
    // A label shown again while the last one is up stays the full time of the latest revival.
    CancelInvoke(&Jugador::desactivar_hora);
    Invoke(&Jugador::sonido_hora, 1.2f);
    Invoke(&Jugador::desactivar_hora, 4.0f);
    if (psicopata) psicopata->encerrar_en_el_sotano();
    if (mirar_a) mirar_a->Activar(false);
    muerto = false;
    world().events().Emit(JugadorRevivido{});
    if (ui) {
        Mostrar(ui->sangre, false);
        Mostrar(ui->sangreEstatica, true);
    }
    transform().SetPositionAndRotation(posicion_encerrado, engine::QuatFromEuler(rotacion_encerrado));
    if (Controlador* controlador = servicio<Controlador>(world())) controlador->agacharse(true);
    if (camara_animator)
        if (engine::Transform* camara = camara_animator->transform().GetChild(0))
            camara->setLocalEulerAngles(glm::vec3(0.0f));
    movimiento_estado(false);
    retenido = true;
    Reproducir(camara_animator, "Examinar");
    if (parpadeo) parpadeo->ActivarParpadeo(2);
    co_await engine::WaitForSeconds(7.8f);

    retenido = false;
    // The whole movement HUD comes back with the controls, even when the capture came before the
    // awakening could show it.
    if (UI_Canvas* hud = servicio<UI_Canvas>(world())) hud->estado_ui_de_movimiento(true);
    movimiento_estado(true);
    co_await engine::WaitForSeconds(5.0f);

    if (psicopata) psicopata->resetear_despues_del_ataque();
}

void Jugador::sonido_hora() {
    if (!audioSource || !servicio<Sonidos>(world())) return;
    audioSource->setClip(servicio<Sonidos>(world())->cambio_de_hora);
    audioSource->setLoop(false);
    audioSource->setVolume(0.7f);
    audioSource->Play();
}

void Jugador::desactivar_hora() {
    if (UI_Canvas* ui = servicio<UI_Canvas>(world())) Mostrar(ui->hora, false);
}

engine::Routine Jugador::perder_el_juego() {
    co_await engine::WaitForSeconds(5.0f);

    if (UI_Canvas* ui = servicio<UI_Canvas>(world())) {
        // Every control goes under the lost night's card, the run and jump buttons too.
        ui->estado_ui_de_movimiento(false);
        Mostrar(ui->game_over, true);
    }
    Mostrar(paquete_animacion_final, true);
    if (parpadeo) parpadeo->ActivarParpadeo(2);
    if (psicopata) psicopata->retirar();
    co_await engine::WaitForSeconds(14.0f);

    if (UI_Canvas* ui = servicio<UI_Canvas>(world())) Mostrar(ui->desvanecer, true);
    co_await engine::WaitForSeconds(1.6f);

    world().scenes().LoadScene("EscenaMenu");
}

engine::Routine Jugador::mover_con_suavidad(engine::Transform* posicion_final, float suavidad) {
    Perseguidor* perseguidor = psicopata;
    if (perseguidor) perseguidor->ojos_ciegos(true);
    movimiento_estado(false);
    retenido = true;
    float transcurrido = 0.0f;
    while (posicion_final && transcurrido < suavidad / 2.5f) {
        const float dt = world().time().deltaTime();
        const float t = std::clamp(suavidad * dt, 0.0f, 1.0f);
        transform().setPosition(glm::mix(transform().position(), posicion_final->position(), t));
        transcurrido += dt;
        co_await engine::NextFrame{};
    }
    retenido = false;
    if (!muerto) movimiento_estado(true);
    if (perseguidor) perseguidor->ojos_ciegos(false);
}

NOCHE_REGISTER(Jugador, engine::Field("posicion_encerrado", &Jugador::posicion_encerrado),
               engine::Field("rotacion_encerrado", &Jugador::rotacion_encerrado),
               engine::Field("gravedad_fuerza", &Jugador::gravedad_fuerza),
               engine::Field("paquete_animacion_final", &Jugador::paquete_animacion_final),
               engine::Operation("electrocutar", &Jugador::electrocutar),
               engine::Operation("reproducir_animacion_morir_camara",
                                 &Jugador::reproducir_animacion_morir_camara),
               engine::Operation("sonido_hora", &Jugador::sonido_hora),
               engine::Operation("desactivar_hora", &Jugador::desactivar_hora))

}  // namespace noche
