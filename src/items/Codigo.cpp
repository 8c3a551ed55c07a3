#include "items/Codigo.h"

#include "items/ObjetosEnMano.h"

namespace noche {

void Codigo::Start() {
    // Paper: it lands without a sound and the pursuer never hears it.
    liviano = true;
}

void Codigo::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::codigo), "E_Codigo");
}

NOCHE_REGISTER(Codigo, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
