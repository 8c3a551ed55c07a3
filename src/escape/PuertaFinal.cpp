/*
 * Counts released locks, lets the exit door open when the count equals the number the night's
 * rules ask for, and then starts the ending. Locks report through contar_traba, which finds the
 * door as a service and calls desbloquear. Update compares count and target and offers the action,
 * accion_general checks them again, and abrir takes control from the player and hands over to
 * CamaraFinal.
 */
#include "escape/PuertaFinal.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "engine/physics/Rigidbody.h"
#include "escape/CamaraFinal.h"
#include "game/Eventos.h"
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

void PuertaFinal::Awake() {
    Elemento::Awake();
    animator = engine::RequireComponent<engine::Animator>(*this);
    camara_final = world().FindObjectOfType<CamaraFinal>(true);
}

void PuertaFinal::OnEnable() {
    SceneService::OnEnable();
    // The door is provided a second time under its SalidaDeLaCasa interface, for code that needs
    // only to ask whether the exit is open. OnDestroy must withdraw it, or the services could keep
    // referring to a destroyed door.
    world().services().Provide<SalidaDeLaCasa>(*this);
}

void PuertaFinal::OnDestroy() {
    SceneService::OnDestroy();
    world().services().Withdraw<SalidaDeLaCasa>(*this);
}

int PuertaFinal::trabas_para(EstadoJuego::Dificultad dificultad, bool bloqueosAdicionales) {
    // The difficulty is passed on as a plain integer, so the values of the Dificultad enum must
    // stay in step with what ReglasDeDificultad::De accepts.
    return ReglasDeLaNoche{ReglasDeDificultad::De(static_cast<std::int32_t>(dificultad)), bloqueosAdicionales}
        .trabas();
}

int PuertaFinal::trabas_a_desbloquear() const {
    // Worked out anew on each call instead of being stored, so Update, accion_general and the
    // events share one source for the target.
    return EstadoJuego::ReglasPara(servicio<EstadoJuego>(world())).trabas();
}

void PuertaFinal::Update() {
    const int objetivo = trabas_a_desbloquear();
    // Equality matters: with "at least", the -1 of an unknown difficulty would be met at once, as
    // 0 >= -1. The price is that a count past the target no longer matches, so each lock must
    // count itself once, as Gancho does with esta_roto.
    const bool ahora = trabas_desbloqueadas == objetivo;
    if (ahora)
        asignar_accion(Accion::Agarrar, true);
    else
        // Still in the way of the view ray, with no icon.
        asignar_accion(Accion::SinAccion, false);
    // abrible_ still holds the previous update's answer here, so SalidaAbrible goes out when the
    // count reaches the target and not on each update after it.
    if (ahora && !abrible_) world().events().Emit(SalidaAbrible{trabas_desbloqueadas, objetivo});
    abrible_ = ahora;
}

void PuertaFinal::accion_general() {
    // Update goes on offering the action after the door has opened, so abierta is what keeps a
    // further use from running the ending again.
    if (!abierta && trabas_desbloqueadas == trabas_a_desbloquear()) abrir();
}

void PuertaFinal::desbloquear(std::string_view traba) {
    ++trabas_desbloqueadas;
    // The count sent already includes this lock: the second of three reports 2 and 3.
    world().events().Emit(TrabaLiberada{traba, trabas_desbloqueadas, trabas_a_desbloquear()});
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

    // The ending plays without input: movement, Agitacion, the movement controls and the centre
    // point are all turned off, and nothing in this class turns them back on.
    if (Jugador* jugador = world().FindObjectOfType<Jugador>(true)) jugador->movimiento_estado(false);
    if (Agitacion* agitacion = world().FindObjectOfType<Agitacion>(true)) agitacion->activada = false;
    if (UI_Canvas* ui = servicio<UI_Canvas>(world())) {
        ui->estado_ui_de_movimiento(false);
        if (ui->punto) ui->punto->SetActive(false);
    }

    if (Musica* musica = servicio<Musica>(world())) musica->DesvanecerMusica();

    // The room door is changed five seconds into the ending, not at the moment of opening.
    Invoke(&PuertaFinal::preparar_puerta, 5.0f);
    world().events().Emit(SalidaAbierta{});
}

void PuertaFinal::preparar_puerta() {
    // The change is a plain swap of two objects, one hidden and one shown, and either may be left
    // unset.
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
