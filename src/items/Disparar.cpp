/*
 * A press is forwarded to the weapon in hand, which decides itself whether it can fire.
 */
#include "items/Disparar.h"

#include "items/Arma.h"
#include "items/Cartera.h"

namespace noche {

void Disparar::OnPointerDown(const engine::PointerEvent&) {
    if (Cartera* cartera = servicio<Cartera>(world()); cartera && cartera->arma_en_mano)
        cartera->arma_en_mano->disparar();
}

NOCHE_REGISTER(Disparar)

}  // namespace noche
