#include "escape/PuertaFinal.h"

#include "engine/animation/Animator.h"
#include "engine/app/EventLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "escape/CamaraFinal.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"
#include "items/ObjetosEnMano.h"
#include "player/Agitacion.h"
#include "player/Jugador.h"
#include "pursuer/Musica.h"

namespace noche {

void contar_traba(engine::World& world, std::string_view traba) {
    if (PuertaFinal* puerta = servicio<PuertaFinal>(world)) puerta->desbloquear(traba);
}

void dejar_caer(engine::Rigidbody* rb) {
    if (!rb) return;
    rb->setIsKinematic(false);
    rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    rb->setUseGravity(true);
}

void PuertaFinal::Awake() {
    Elemento::Awake();
    animator = GetComponent<engine::Animator>();
    camara_final = world().FindObjectOfType<CamaraFinal>(true);
}

void PuertaFinal::OnEnable() {
    SceneService::OnEnable();
    world().services().Provide<SalidaDeLaCasa>(*this);
}

void PuertaFinal::OnDestroy() {
    SceneService::OnDestroy();
    world().services().Withdraw<SalidaDeLaCasa>(*this);
}

int PuertaFinal::trabas_para(EstadoJuego::Dificultad dificultad, bool bloqueosAdicionales) {
    const int extra = bloqueosAdicionales ? 1 : 0;
    switch (dificultad) {
        case EstadoJuego::Dificultad::Extrema:
            return 6;
        case EstadoJuego::Dificultad::Dificil:
        case EstadoJuego::Dificultad::Fantasma:
            return 5 + extra;
        case EstadoJuego::Dificultad::Normal:
            return 4 + extra;
        case EstadoJuego::Dificultad::Facil:
            return 3 + extra;
    }
    return -1;
}

int PuertaFinal::trabas_a_desbloquear() const {
    // A house started without the menu's settings object plays the default mode, as the scene state does.
    const EstadoJuego* juego = servicio<EstadoJuego>(world());
    return juego ? trabas_para(juego->dificultad, juego->bloqueosAdicionales)
                 : trabas_para(EstadoJuego::Dificultad::Dificil, false);
}

void PuertaFinal::Update() {
    const int objetivo = trabas_a_desbloquear();
    const bool ahora = trabas_desbloqueadas == objetivo;
    if (ahora)
        asignar_accion(Accion::Agarrar, true);
    else
        // Still in the way of the view ray, with no icon.
        asignar_accion(Accion::SinAccion, false);
    if (ahora && !abrible_)
        engine::EventLog::Emit(world(), "exit_openable",
                               {{"count", trabas_desbloqueadas}, {"target", objetivo}});
    abrible_ = ahora;
}

void PuertaFinal::accion_general() {
    if (!abierta && trabas_desbloqueadas == trabas_a_desbloquear()) abrir();
}

void PuertaFinal::desbloquear(std::string_view traba) {
    ++trabas_desbloqueadas;
    engine::EventLog::Emit(
        world(), "lock_released",
        {{"lock", std::string(traba)}, {"count", trabas_desbloqueadas}, {"target", trabas_a_desbloquear()}});
}

void PuertaFinal::abrir() {
    abierta = true;
    if (animator) animator->Play("Abrir");

    for (engine::GameObject* g : {traba_con_electricidad, candado_rojo})
        if (g) g->transform().SetParent(&transform(), true);

    ObjetosEnMano::vaciar_manos(world());
    if (camara_final) camara_final->Final();

    if (psicopataFinal) psicopataFinal->SetActive(true);

    if (Sonidos* s = servicio<Sonidos>(world())) {
        engine::AudioSource::PlayClipAtPoint(world(), s->abrir_puerta_de_metal, transform().position(), 0.7f);
        engine::AudioSource::PlayClipAtPoint(world(), s->suspenso_3, transform().position(), 0.2f);
    }

    if (Jugador* jugador = world().FindObjectOfType<Jugador>(true)) jugador->movimiento_estado(false);
    if (Agitacion* agitacion = world().FindObjectOfType<Agitacion>(true)) agitacion->activada = false;
    if (UI_Canvas* ui = servicio<UI_Canvas>(world())) {
        ui->estado_ui_de_movimiento(false);
        if (ui->punto) ui->punto->SetActive(false);
    }

    if (Musica* musica = servicio<Musica>(world())) musica->DesvanecerMusica();

    Invoke("preparar_puerta", 5.0f);
    engine::EventLog::Emit(world(), "exit_opened");
}

void PuertaFinal::preparar_puerta() {
    if (puertaDeSalaAbierta) puertaDeSalaAbierta->SetActive(false);
    if (puertaDeSalaCerrada) puertaDeSalaCerrada->SetActive(true);
}

NOCHE_REGISTER(PuertaFinal, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("trabas_desbloqueadas", &PuertaFinal::trabas_desbloqueadas),
               engine::Field("traba_con_electricidad", &PuertaFinal::traba_con_electricidad),
               engine::Field("candado_rojo", &PuertaFinal::candado_rojo),
               engine::Field("psicopataFinal", &PuertaFinal::psicopataFinal),
               engine::Field("puertaDeSalaAbierta", &PuertaFinal::puertaDeSalaAbierta),
               engine::Field("puertaDeSalaCerrada", &PuertaFinal::puertaDeSalaCerrada),
               engine::Operation("abrir", &PuertaFinal::abrir),
               engine::Operation("preparar_puerta", &PuertaFinal::preparar_puerta))

}  // namespace noche
