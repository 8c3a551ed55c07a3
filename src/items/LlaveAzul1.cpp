/*
 * Picks up through Objeto, then activates the llaveAzul model with "BasementKey" in place of
 * "E_Llave".
 */
#include "items/LlaveAzul1.h"

#include "items/ObjetosEnMano.h"

namespace noche {

void LlaveAzul1::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::llaveAzul), "BasementKey");
}

NOCHE_REGISTER(LlaveAzul1, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
