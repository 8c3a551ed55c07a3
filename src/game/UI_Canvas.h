#pragma once
// The HUD's overlay objects, in one place so every part of the game shows and hides the same ones.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace noche {

class UI_Canvas : public engine::SceneService<UI_Canvas> {
    NOCHE_COMPONENT(UI_Canvas)
public:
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

    // Shows or hides the movement controls together: every touch control with them, and the hand and
    // pause buttons.
    void estado_ui_de_movimiento(bool estado);
};

}  // namespace noche
