/*
 * Cuts the pipe over several frames while the player stays within reach. accion_general starts
 * cortar_caño, which adds up frame time and ends either by giving up or by swapping the pipe
 * models and counting the lock. The torch sound plays on the camera's AudioSource, and
 * BajarGradualmente fades it out after either ending. The handle in desvanecer keeps it to one
 * fade at a time.
 */
#include "escape/TrabaSoplete.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "escape/PuertaFinal.h"
#include "game/Camara.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/ObjetosEnMano.h"
#include "items/Soplete.h"
#include "player/Jugador.h"

namespace noche {

void TrabaSoplete::Awake() {
    Elemento::Awake();
    jugador = world().FindObjectOfType<Jugador>(true);
    if (Camara* c = world().FindObjectOfType<Camara>(true))
        audioSource = c->GetComponent<engine::AudioSource>();
}

void TrabaSoplete::Start() {
    for (engine::GameObject* g : {caño_cortado_1, caño_cortado_2})
        if (g) g->SetActive(false);
}

void TrabaSoplete::Update() {
    asignar_accion(!cortado && LlevaEnMano<Soplete>(world()) ? Accion::Cortar : Accion::SinAccion, true);
}

void TrabaSoplete::accion_general() {
    // en_proceso keeps a second press from running two cuts side by side; it is cleared on both
    // ways out, so an abandoned cut can be tried again.
    if (!en_proceso && !cortado) StartCoroutine(cortar_caño());
}

// Stops the fade under way and, when otra_vez is true, starts a new one from the current volume;
// otherwise it leaves an empty handle.
void TrabaSoplete::reiniciar_desvanecer(bool otra_vez) {
    if (desvanecer) StopCoroutine(desvanecer);
    desvanecer = otra_vez ? StartCoroutine(BajarGradualmente()) : engine::Coroutine{};
}

engine::Routine TrabaSoplete::cortar_caño() {
    en_proceso = true;
    ObjetosEnMano::reproducir(ObjetosEnMano::modelo(world(), ObjetosEnMano::soplete), "C_Soplete");
    float acumulado = 0.0f;
    for (;;) {
        // Tested before the elapsed time, so the player must still be near on the frame that
        // finishes the cut. A missing player counts as being far away.
        const bool cerca =
            jugador && glm::distance(jugador->transform().position(), transform().position()) < kAlcance;
        if (!cerca) {
            // The cut so far is lost: the next attempt starts from nothing.
            reiniciar_desvanecer(true);
            ObjetosEnMano::reproducir(ObjetosEnMano::modelo(world(), ObjetosEnMano::soplete), "S_Soplete");
            en_proceso = false;
            co_return;
        }
        // With frames of 0.5, four passes bring the sum to 2.0 and the fifth leaves the loop here.
        if (acumulado >= kTiempoDeCorte) break;
        // A fade left from an earlier attempt would go on lowering the volume during this cut.
        reiniciar_desvanecer(false);
        if (audioSource && !audioSource->isPlaying()) {
            audioSource->setClip(servicio<Sonidos>(world()) ? servicio<Sonidos>(world())->soplete : nullptr);
            audioSource->setVolume(1.0f);
            audioSource->Play();
        }
        acumulado += world().time().deltaTime();
        co_await engine::NextFrame{};
    }
    reiniciar_desvanecer(true);
    if (caño_sano) caño_sano->SetActive(false);
    for (engine::GameObject* g : {caño_cortado_1, caño_cortado_2})
        if (g) g->SetActive(true);
    en_proceso = false;
    cortado = true;
    contar_traba(world(), "tubo");
}

engine::Routine TrabaSoplete::BajarGradualmente() {
    if (!audioSource) co_return;
    const float inicio = audioSource->volume();
    float t = 0.0f;
    while (audioSource->volume() > 0.01f) {
        // The clamp keeps a long frame from taking the volume below zero. Starting from 1.0, t =
        // 0.5 gives 0.5, and the loop ends once the volume is 0.01 or less.
        audioSource->setVolume(glm::mix(inicio, 0.0f, std::clamp(t, 0.0f, 1.0f)));
        t += world().time().deltaTime();
        co_await engine::NextFrame{};
    }
    audioSource->setVolume(0.0f);
    audioSource->Stop();
}

NOCHE_REGISTER(TrabaSoplete, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("caño_sano", &TrabaSoplete::caño_sano).Required(),
               engine::Field("caño_cortado_1", &TrabaSoplete::caño_cortado_1).Required(),
               engine::Field("caño_cortado_2", &TrabaSoplete::caño_cortado_2).Required())

}  // namespace noche
