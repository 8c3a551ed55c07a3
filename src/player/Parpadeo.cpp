#include "player/Parpadeo.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "game/UI_Canvas.h"
#include "player/Jugador.h"

namespace noche {

namespace {
engine::GameObject* Parpado(engine::World& world) {
    const UI_Canvas* ui = servicio<UI_Canvas>(world);
    return ui ? ui->parpado : nullptr;
}
}  // namespace

void Parpadeo::Awake() {
    jugador = world().FindObjectOfType<Jugador>(true);
}

void Parpadeo::Start() {
    if (engine::GameObject* parpado = Parpado(world())) parpado->SetActive(true);
    if (UI_Canvas* ui_canvas = servicio<UI_Canvas>(world())) ui_canvas->estado_ui_de_movimiento(false);
    // The eyes are still closed: the controls come at the end of the awakening, not before.
    if (jugador) jugador->movimiento_estado(false);
    ActivarParpadeo(1);
}

void Parpadeo::ActivarParpadeo(int parpadeo) {
    if (parpadeo == 1) StartCoroutine(Parpadeo1());
    if (parpadeo == 2) {
        // A blink over a blink keeps the eyelid down until the later one ends.
        if (parpadeo_largo) StopCoroutine(parpadeo_largo);
        parpadeo_largo = StartCoroutine(Parpadeo2());
    }
}

engine::Routine Parpadeo::Parpadeo1() {
    co_await engine::WaitForSeconds(5.6667f);
    // A revival's blink that started meanwhile keeps the eyelid until it ends.
    if (!largo_)
        if (engine::GameObject* parpado = Parpado(world())) parpado->SetActive(false);
    co_await engine::WaitForSeconds(1.0f);
    // Caught before the eyes were fully open: the revival hands the controls back, not the wake-up.
    if (!jugador || (!jugador->muerto && !jugador->retenido)) {
        if (UI_Canvas* ui_canvas = servicio<UI_Canvas>(world())) ui_canvas->estado_ui_de_movimiento(true);
        if (jugador) jugador->movimiento_estado(true);
    }
    transform().setLocalPosition(glm::vec3(0.0f));
}

engine::Routine Parpadeo::Parpadeo2() {
    largo_ = true;
    if (engine::GameObject* parpado = Parpado(world())) {
        parpado->SetActive(true);
        if (auto* animator = parpado->GetComponent<engine::Animator>()) animator->Play("Parpado2");
    }
    co_await engine::WaitForSeconds(5.33333f);
    if (engine::GameObject* parpado = Parpado(world())) parpado->SetActive(false);
    largo_ = false;
}

NOCHE_REGISTER(Parpadeo, engine::Operation("ActivarParpadeo", &Parpadeo::ActivarParpadeo))

}  // namespace noche
