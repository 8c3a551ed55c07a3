/*
 * Taking the pincers runs the common Objeto action, then shows their in-hand model with the
 * E_Tenaza state.
 */
#include "items/Tenaza.h"

#include "items/ObjetosEnMano.h"

namespace noche {

void Tenaza::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::tenaza), "E_Tenaza");
}

NOCHE_REGISTER(Tenaza, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
