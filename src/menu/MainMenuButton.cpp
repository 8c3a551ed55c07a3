/*
 * Makes a click on the object's button swap the settings panel for the confirmation card. Start
 * keeps the listener's id so that OnDestroy can take it off the button again.
 */
#include "menu/MainMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace noche {

void MainMenuButton::Start() {
    if (auto* boton = GetComponent<engine::Button>())
        escucha_ = boton->onClick.AddListener([this] { Preguntar(); });
}

void MainMenuButton::OnDestroy() {
    // 0 means Start found no button, so there is nothing to remove.
    if (escucha_ == 0) return;
    if (auto* boton = GetComponent<engine::Button>()) boton->onClick.RemoveListener(escucha_);
}

void MainMenuButton::Preguntar() {
    if (areYouSureMenu) areYouSureMenu->SetActive(true);
    if (settings) settings->SetActive(false);
}

NOCHE_REGISTER(MainMenuButton, engine::Field("areYouSureMenu", &MainMenuButton::areYouSureMenu),
               engine::Field("settings", &MainMenuButton::settings),
               engine::Operation("Preguntar", &MainMenuButton::Preguntar))

}  // namespace noche
