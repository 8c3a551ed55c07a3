#pragma once
// The HUD's overlay objects, in one place so every part of the game shows and hides the same ones.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class UI_Canvas : public engine::Behaviour {
    NOCHE_COMPONENT(UI_Canvas)
public:
    static inline UI_Canvas* ui_canvas = nullptr;

    engine::GameObject* sangre = nullptr;
    engine::GameObject* sangreEstatica = nullptr;
    engine::GameObject* parpado = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject* agacharse = nullptr;
    engine::GameObject* disparar = nullptr;
    engine::GameObject* hora = nullptr;
    engine::GameObject* game_over = nullptr;
    engine::GameObject* desvanecer = nullptr;
    engine::GameObject* pantalla_negra = nullptr;
    engine::GameObject* dejar_caer = nullptr;
    engine::GameObject* mano = nullptr;
    engine::GameObject* configuracion = nullptr;
    engine::GameObject* cartel_configuracion = nullptr;
    engine::GameObject* punto = nullptr;
    engine::GameObject* cartel_fin = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Shows or hides the movement controls together.
    void estado_ui_de_movimiento(bool estado);
};

}  // namespace noche
