/*
 * Taking the pliers runs the common Objeto action, then shows their in-hand model with the E_Pinza
 * state.
 */
#include "items/Pinza.h"

#include "items/ObjetosEnMano.h"

namespace noche {

void Pinza::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::pinza), "E_Pinza");
}

NOCHE_REGISTER(Pinza, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
