/*
 * A press asks the menu state for the select sound and then for the options panel, passing 0.2;
 * without an EstadoMenu it does nothing.
 */
#include "menu/UI_Opciones.h"

#include "engine/core/World.h"
#include "menu/EstadoMenu.h"

namespace noche {

void UI_Opciones::Awake() {
    if (!estadoMenu) estadoMenu = world().FindObjectOfType<EstadoMenu>();
}

void UI_Opciones::OnPointerDown(const engine::PointerEvent&) {
    if (!estadoMenu) return;
    estadoMenu->reproducir_sonido_seleccionar(1, 0.5f);
    estadoMenu->ActivarOpciones(0.2f);
}

NOCHE_REGISTER(UI_Opciones, engine::Field("estadoMenu", &UI_Opciones::estadoMenu))

}  // namespace noche
