#include "items/DejarCaer.h"

#include "player/Controlador.h"

namespace noche {

void DejarCaer::OnPointerDown(const engine::PointerEvent&) {
    if (Controlador::controlador) Controlador::controlador->soltar_objeto();
}

NOCHE_REGISTER(DejarCaer)

}  // namespace noche
