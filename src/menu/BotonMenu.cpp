/*
 * A press loads the scene named Menu straight from the handler, without asking first.
 */
#include "menu/BotonMenu.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace noche {

void BotonMenu::OnPointerDown(const engine::PointerEvent&) {
    world().scenes().LoadScene("Menu");
}

NOCHE_REGISTER(BotonMenu)

}  // namespace noche
