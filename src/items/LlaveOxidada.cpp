/*
 * Runs the common pick-up first, then brings up the llaveOxidada hand model with "E_Llave".
 */
#include "items/LlaveOxidada.h"

#include "items/ObjetosEnMano.h"

namespace noche {

void LlaveOxidada::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::llaveOxidada), "E_Llave");
}

NOCHE_REGISTER(LlaveOxidada, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
