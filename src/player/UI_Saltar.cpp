/*
 * Looks up the first behaviour whose type name is "Exterior" once, at Awake, and forwards presses
 * to it; without one a press does nothing.
 */
#include "player/UI_Saltar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace noche {

void UI_Saltar::Awake() {
    for (engine::Behaviour* b : world().FindObjectsOfType<engine::Behaviour>(true))
        if (b->typeName() == "Exterior") {
            exterior = b;
            break;
        }
}

void UI_Saltar::OnPointerDown(const engine::PointerEvent&) {
    if (exterior) exterior->CallOperation("Saltar");
}

NOCHE_REGISTER(UI_Saltar)

}  // namespace noche
