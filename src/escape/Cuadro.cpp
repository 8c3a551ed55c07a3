#include "escape/Cuadro.h"

// Least form until its engineer fills it in.

namespace noche {

void Cuadro::Awake() {
    Elemento::Awake();
}
void Cuadro::Start() {}
void Cuadro::accion_general() {}
void Cuadro::romper() {}

NOCHE_REGISTER(Cuadro, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
