/*
 * Rebuilds the label from the menu state on each update and, on being shown, forces the menu's
 * toggle on when the difficulty is 0. OnEnable and OnDisable work as a pair: the first remembers
 * whether it had to switch the toggle, the second undoes just that.
 */
#include "menu/UI_Bloqueos_Traducc.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ManagerIdioma.h"
#include "menu/EstadoMenu.h"

namespace noche {

void UI_Bloqueos_Traducc::Awake() {
    if (!estadoMenu) estadoMenu = world().FindObjectOfType<EstadoMenu>();
    if (!texto) texto = GetComponent<engine::Text>();
}

void UI_Bloqueos_Traducc::OnEnable() {
    Refrescar();
    engine::Toggle* toggle = estadoMenu ? estadoMenu->bloqueosAdicionalesCheck : nullptr;
    if (!toggle) return;
    if (estadoMenu->Dificultad() == 0) {
        // Read before SetIsOn, or the flag would come out false each time: a toggle found off
        // gives true, one already on gives false and is left on at OnDisable.
        checkPendienteDeDesactivacion = !toggle->isOn;
        toggle->SetIsOn(true);
        toggle->interactable = false;
    } else {
        toggle->interactable = true;
    }
}

// Given back once: a toggle the player switches on later, under another difficulty, stays on.
void UI_Bloqueos_Traducc::OnDisable() {
    engine::Toggle* toggle = estadoMenu ? estadoMenu->bloqueosAdicionalesCheck : nullptr;
    if (!checkPendienteDeDesactivacion || !toggle) return;
    toggle->SetIsOn(false);
    checkPendienteDeDesactivacion = false;
}

void UI_Bloqueos_Traducc::Update() {
    Refrescar();
}

void UI_Bloqueos_Traducc::Refrescar() {
    if (!texto || !estadoMenu) return;
    const ManagerIdioma* manager = servicio<ManagerIdioma>(world());
    // Without a language manager the English text is used.
    const bool espanol = manager && manager->idioma == "es";
    texto->text =
        std::to_string(estadoMenu->BloqueosPorDificultad()) + " " + (espanol ? textoEspañol : textoIngles);
    texto->fontSize = 22;
}

NOCHE_REGISTER(UI_Bloqueos_Traducc, engine::Field("estadoMenu", &UI_Bloqueos_Traducc::estadoMenu),
               engine::Field("texto", &UI_Bloqueos_Traducc::texto),
               engine::Field("textoEspañol", &UI_Bloqueos_Traducc::textoEspañol),
               engine::Field("textoIngles", &UI_Bloqueos_Traducc::textoIngles))

}  // namespace noche
