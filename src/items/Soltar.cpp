/*
 * A press runs the secondary action of whatever the Cartera holds; with no Cartera or nothing
 * held, nothing happens.
 */
#include "items/Soltar.h"

#include "items/Cartera.h"

namespace noche {

void Soltar::OnPointerDown(const engine::PointerEvent&) {
    Cartera* c = Cartera::cartera;
    if (!c || !c->contiene_algo()) return;
    if (Elemento* e = c->obtener_contenido()) e->accion_secundaria(true);
}

NOCHE_REGISTER(Soltar)

}  // namespace noche
