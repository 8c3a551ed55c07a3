/*
 * A press goes straight to the world's Quit, with no confirmation step.
 */
#include "menu/UI_Salir.h"

#include "engine/core/World.h"

namespace noche {

void UI_Salir::OnPointerDown(const engine::PointerEvent&) {
    world().Quit();
}

NOCHE_REGISTER(UI_Salir)

}  // namespace noche
