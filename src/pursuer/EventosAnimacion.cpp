/*
 * Carries out two keyframe requests, disabling the assigned animator and recolouring the assigned
 * material, and skips either one when its target is unset.
 */
#include "pursuer/EventosAnimacion.h"

#include <cstddef>

namespace noche {

void EventosAnimacion::desactivar_animator() {
    if (animator) animator->setEnabled(false);
}

void EventosAnimacion::cambiar_color_material(int index) {
    // With three colours, indices 0 to 2 pass, while -1 and 3 leave the material as it was.
    if (!material || index < 0 || static_cast<std::size_t>(index) >= colores.size()) return;
    material->setColor(colores[static_cast<std::size_t>(index)]);
}

NOCHE_REGISTER(EventosAnimacion, engine::Field("animator", &EventosAnimacion::animator),
               engine::Field("material", &EventosAnimacion::material),
               engine::Field("colores", &EventosAnimacion::colores),
               engine::Operation("desactivar_animator", &EventosAnimacion::desactivar_animator),
               engine::Operation("cambiar_color_material", &EventosAnimacion::cambiar_color_material))

}  // namespace noche
