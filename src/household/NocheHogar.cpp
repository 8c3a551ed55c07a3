#include "household/NocheHogar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Eventos.h"
#include "game/UI_Canvas.h"
#include "player/Jugador.h"

namespace noche {

void NocheHogar::Awake() {
    jugador_ = world().FindObjectOfType<Jugador>(true);
    // The base pursuer's capture goes through the player's own death, which logs it under her name; here
    // it ends the night instead of costing an hour.
    if (jugador_) jugador_->captor = nombrePerseguidor;
    capturas_ = world().events().On<JugadorMuerto>([this](const JugadorMuerto& e) {
        if (e.atacado) Terminar();
    });
    // The girl's stare logs its own death.
    aparicion_ = world().events().On<MuertePorAparicion>([this](const MuertePorAparicion&) { Terminar(); });
    // An ending's sequence plays to its own screen and return; the night just stops around it. Held too
    // long is a loss.
    finales_ = world().events().On<FinalDeLaNoche>([this](const FinalDeLaNoche& e) {
        if (e.nombre != "game_over")
            Concluir();
        else if (!perdida_)
            Perdida();  // even inside an ending that began: held too long in it
    });
}

void NocheHogar::OnDestroy() {
    capturas_.Drop();
    aparicion_.Drop();
    finales_.Drop();
    SceneService<NocheHogar>::OnDestroy();
}

void NocheHogar::Update() {
    // The player's revival must not run: it was scheduled by the capture after we heard of it.
    if (perdida_) Retener();
}

void NocheHogar::Retener() {
    if (!jugador_) return;
    jugador_->CancelInvoke();
    jugador_->StopAllCoroutines();
    jugador_->muerto = true;
}

void NocheHogar::Perder(std::string_view por) {
    if (terminada_) return;
    world().events().Emit(JugadorMuertoPor{por});
    Terminar();
}

void NocheHogar::Terminar() {
    if (!terminada_) Perdida();
}

void NocheHogar::Perdida() {
    terminada_ = perdida_ = true;
    if (jugador_) {
        jugador_->movimiento_estado(false);
        Retener();
    }
    if (UI_Canvas* ui = servicio<UI_Canvas>(*this)) ui->estado_ui_de_movimiento(false);
    if (gameOver) gameOver->SetActive(true);
    StartCoroutine(Cerrar(segundosDerrota));
}

void NocheHogar::Escapar() {
    if (terminada_) return;
    world().events().Emit(SalidaAbierta{});
    Concluir();
    if (escapado) escapado->SetActive(true);
    StartCoroutine(Cerrar(segundosHuida));
}

void NocheHogar::Concluir() {
    if (terminada_) return;
    terminada_ = true;
    if (jugador_) jugador_->movimiento_estado(false);
    if (UI_Canvas* ui = servicio<UI_Canvas>(*this)) ui->estado_ui_de_movimiento(false);
}

engine::Routine NocheHogar::Cerrar(float segundos) {
    co_await engine::WaitForSeconds(segundos);
    if (fundido) fundido->SetActive(true);
    co_await engine::WaitForSeconds(1.0f);
    world().scenes().LoadScene(escenaFinal);
}

NOCHE_REGISTER(NocheHogar, engine::Field("gameOver", &NocheHogar::gameOver),
               engine::Field("escapado", &NocheHogar::escapado), engine::Field("fundido", &NocheHogar::fundido),
               engine::Field("segundosDerrota", &NocheHogar::segundosDerrota),
               engine::Field("segundosHuida", &NocheHogar::segundosHuida),
               engine::Field("escenaFinal", &NocheHogar::escenaFinal),
               engine::Field("nombrePerseguidor", &NocheHogar::nombrePerseguidor),
               engine::Operation("Escapar", &NocheHogar::Escapar))

}  // namespace noche
