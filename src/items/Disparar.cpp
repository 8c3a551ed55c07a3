#include "items/Disparar.h"

#include "items/Arma.h"
#include "items/Cartera.h"

namespace noche {

void Disparar::OnPointerDown(const engine::PointerEvent&) {
    if (Cartera::cartera && Cartera::cartera->arma_en_mano) Cartera::cartera->arma_en_mano->disparar();
}

NOCHE_REGISTER(Disparar)

}  // namespace noche
