/*
 * Shows the key's hand model after the base pick-up, because dropping a carried object there
 * empties the hands.
 */
#include "items/LlaveAzul.h"

#include "items/ObjetosEnMano.h"

namespace noche {

void LlaveAzul::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::llaveAzul), "E_Llave");
}

NOCHE_REGISTER(LlaveAzul, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
