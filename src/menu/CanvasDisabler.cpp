/*
 * DisableCanvas disables the canvas component and not its object; an unset canvas is skipped, and
 * nothing here enables it again.
 */
#include "menu/CanvasDisabler.h"

#include "engine/ui/Canvas.h"

namespace noche {

void CanvasDisabler::DisableCanvas() {
    if (canvasToDisable) canvasToDisable->setEnabled(false);
}

NOCHE_REGISTER(CanvasDisabler, engine::Field("canvasToDisable", &CanvasDisabler::canvasToDisable),
               engine::Operation("DisableCanvas", &CanvasDisabler::DisableCanvas))

}  // namespace noche
