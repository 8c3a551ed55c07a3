/*
 * Forwards a press to the menu state, which comes from the registered field or, when that is null,
 * from a world search in Awake.
 */
#include "menu/UI_SonidoAlClickear.h"

#include "engine/core/World.h"
#include "menu/EstadoMenu.h"

namespace noche {

void UI_SonidoAlClickear::Awake() {
    if (!estadoMenu) estadoMenu = world().FindObjectOfType<EstadoMenu>();
}

void UI_SonidoAlClickear::OnPointerDown(const engine::PointerEvent&) {
    if (estadoMenu) estadoMenu->selector_de_dificultad_desplegado();
}

NOCHE_REGISTER(UI_SonidoAlClickear, engine::Field("estadoMenu", &UI_SonidoAlClickear::estadoMenu))

}  // namespace noche
