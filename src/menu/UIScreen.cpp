/*
 * Polls on update whether point is active together with its parents, and switches screen only when
 * its own flag differs.
 */
#include "menu/UIScreen.h"

#include "engine/core/GameObject.h"

namespace noche {

void UIScreen::Update() {
    if (!point || !screen) return;
    const bool mostrar = point->activeInHierarchy();
    if (screen->activeSelf() != mostrar) screen->SetActive(mostrar);
}

NOCHE_REGISTER(UIScreen, engine::Field("point", &UIScreen::point), engine::Field("screen", &UIScreen::screen))

}  // namespace noche
