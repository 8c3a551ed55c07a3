/*
 * Keeps the menu's dificultadCheck pointing at this object's list, filling in whichever reference
 * the scene left unset.
 */
#include "menu/DificultadSelector.h"

#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"
#include "menu/EstadoMenu.h"

namespace noche {

void DificultadSelector::Awake() {
    if (!dropdown) dropdown = GetComponent<engine::Dropdown>();
    if (!estadoMenu) estadoMenu = world().FindObjectOfType<EstadoMenu>();
}

void DificultadSelector::Update() {
    // Checked each frame, so a list that becomes active later takes over from the one before it.
    if (estadoMenu && dropdown && estadoMenu->dificultadCheck != dropdown)
        estadoMenu->dificultadCheck = dropdown;
}

NOCHE_REGISTER(DificultadSelector, engine::Field("dropdown", &DificultadSelector::dropdown),
               engine::Field("estadoMenu", &DificultadSelector::estadoMenu))

}  // namespace noche
