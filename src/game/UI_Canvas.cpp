/*
 * Switches the hand and settings objects and the touch controls on or off in a single call. The
 * touch controls belong to another component, ControlesDelHud, which is looked up through the
 * world on each call. The other overlay objects are only held and registered here.
 */
#include "game/UI_Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ControlesDelHud.h"

namespace noche {

// The members joystick, agacharse and dejar_caer are not touched directly; the controls are
// reached through MostrarHud.
void UI_Canvas::estado_ui_de_movimiento(bool estado) {
    // Each object is tested separately, so a scene that lacks one still switches the other.
    for (engine::GameObject* o : {mano, configuracion})
        if (o) o->SetActive(estado);
    // The stick, the crouch and drop buttons and the rest of the touch controls, as the run plays.
    if (ControlesDelHud* controles = ControlesDelHud::De(world())) controles->MostrarHud(estado);
}

NOCHE_REGISTER(UI_Canvas, engine::Field("sangre", &UI_Canvas::sangre),
               engine::Field("sangreEstatica", &UI_Canvas::sangreEstatica),
               engine::Field("parpado", &UI_Canvas::parpado), engine::Field("joystick", &UI_Canvas::joystick),
               engine::Field("agacharse", &UI_Canvas::agacharse),
               engine::Field("disparar", &UI_Canvas::disparar), engine::Field("hora", &UI_Canvas::hora),
               engine::Field("game_over", &UI_Canvas::game_over),
               engine::Field("desvanecer", &UI_Canvas::desvanecer),
               engine::Field("pantalla_negra", &UI_Canvas::pantalla_negra),
               engine::Field("dejar_caer", &UI_Canvas::dejar_caer), engine::Field("mano", &UI_Canvas::mano),
               engine::Field("configuracion", &UI_Canvas::configuracion),
               engine::Field("cartel_configuracion", &UI_Canvas::cartel_configuracion),
               engine::Field("punto", &UI_Canvas::punto), engine::Field("cartel_fin", &UI_Canvas::cartel_fin))

}  // namespace noche
