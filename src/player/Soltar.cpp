#include "player/Soltar.h"

#include "items/Cartera.h"
#include "player/Controlador.h"

namespace noche {

void Soltar::OnPointerDown(const engine::PointerEvent&) {
    Cartera* c = servicio<Cartera>(world());
    if (!c || !c->contiene_algo()) return;
    // The controller's release pushes a bone away from the camera before letting go; a bone only let
    // go would drop where it hangs.
    if (Controlador* controlador = servicio<Controlador>(world())) {
        controlador->soltar_objeto();
        return;
    }
    if (Elemento* e = c->obtener_contenido()) e->accion_secundaria(true);
}

NOCHE_REGISTER(Soltar)

}  // namespace noche
