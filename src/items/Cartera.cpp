/*
 * Reduces the three slots to one Elemento, so a held object hides a weapon carried alongside it.
 */
#include "items/Cartera.h"

namespace noche {

Elemento* Cartera::obtener_contenido() const {
    if (objeto_en_mano) return objeto_en_mano;
    if (arma_en_mano) return arma_en_mano;
    return hueso_en_mano;
}

NOCHE_REGISTER(Cartera)

}  // namespace noche
