/*
 * Adds the martillo hand model, activated with "E_Martillo", once the common pick-up has run.
 */
#include "items/Martillo.h"

#include "items/ObjetosEnMano.h"

namespace noche {

void Martillo::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::martillo), "E_Martillo");
}

NOCHE_REGISTER(Martillo, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
