/*
 * Undoes what MainMenuButton::Preguntar shows: settings come back and the confirmation card goes.
 * A pointer click and the registered operation both end in Volver.
 */
#include "menu/NoButton.h"

#include "engine/core/GameObject.h"

namespace noche {

void NoButton::OnPointerClick(const engine::PointerEvent&) {
    Volver();
}

void NoButton::Volver() {
    if (settings) settings->SetActive(true);
    if (areYouSureMenu) areYouSureMenu->SetActive(false);
}

NOCHE_REGISTER(NoButton, engine::Field("settings", &NoButton::settings),
               engine::Field("areYouSureMenu", &NoButton::areYouSureMenu),
               engine::Operation("Volver", &NoButton::Volver))

}  // namespace noche
