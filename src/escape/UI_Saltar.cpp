/*
 * Passes a press on the button to the Exterior found in Awake, and ignores it when there is none.
 */
#include "escape/UI_Saltar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "escape/Exterior.h"

namespace noche {

void UI_Saltar::Awake() {
    exterior = world().FindObjectOfType<Exterior>(true);
}

void UI_Saltar::OnPointerDown(const engine::PointerEvent&) {
    if (exterior) exterior->Saltar();
}

NOCHE_REGISTER(UI_Saltar)

}  // namespace noche
