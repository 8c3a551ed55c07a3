#include "escape/CajaFuerte.h"

// Least form until its engineer fills it in.

namespace noche {

void CajaFuerte::Awake() {
    Elemento::Awake();
}
void CajaFuerte::Update() {}
void CajaFuerte::accion_general() {}

NOCHE_REGISTER(CajaFuerte, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
