/*
 * On a click, turns scene on and then screen off; either may be unset, and nothing here swaps them
 * back.
 */
#include "menu/GameMenu.h"

#include "engine/core/GameObject.h"

namespace noche {

void GameMenu::OnRawImageClick() {
    if (scene) scene->SetActive(true);
    if (screen) screen->SetActive(false);
}

NOCHE_REGISTER(GameMenu, engine::Field("scene", &GameMenu::scene), engine::Field("screen", &GameMenu::screen),
               engine::Operation("OnRawImageClick", &GameMenu::OnRawImageClick))

}  // namespace noche
