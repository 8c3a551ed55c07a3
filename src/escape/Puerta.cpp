#include "escape/Puerta.h"

// Least form until its engineer fills it in.

namespace noche {

void Puerta::Awake() {
    Elemento::Awake();
}
void Puerta::Start() {}
void Puerta::accion_general() {}
void Puerta::abrir() {}
void Puerta::cerrar() {}
void Puerta::desactivar_trigger() {}

NOCHE_REGISTER(Puerta, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
