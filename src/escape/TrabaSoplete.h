#pragma once
// The pipe across the exit door: two seconds of blowtorch from close by cut it; walking away loses the cut.

#include "engine/core/Routine.h"
#include "items/Elemento.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

class Jugador;

class TrabaSoplete : public Elemento {
    NOCHE_COMPONENT(TrabaSoplete)
public:
    static constexpr float kAlcance = 2.0f;
    static constexpr float kTiempoDeCorte = 2.0f;

    Jugador* jugador = nullptr;
    engine::GameObject* caño_sano = nullptr;
    engine::GameObject* caño_cortado_1 = nullptr;
    engine::GameObject* caño_cortado_2 = nullptr;
    bool en_proceso = false;
    bool cortado = false;
    engine::AudioSource* audioSource = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void accion_general() override;

    engine::Routine cortar_caño();
    // Fades the camera's torch sound out over about a second, then stops it.
    engine::Routine BajarGradualmente();

private:
    engine::Coroutine desvanecer;
    void reiniciar_desvanecer(bool otra_vez);
};

}  // namespace noche
