/*
 * A press calls accion_secundaria(false) on whatever the Cartera holds, and does nothing when it
 * holds nothing.
 */
#include "items/DejarCaer.h"

#include "items/Cartera.h"

namespace noche {

void DejarCaer::OnPointerDown(const engine::PointerEvent&) {
    Cartera* c = servicio<Cartera>(world());
    if (!c || !c->contiene_algo()) return;
    if (Elemento* e = c->obtener_contenido()) e->accion_secundaria(false);
}

NOCHE_REGISTER(DejarCaer)

}  // namespace noche
