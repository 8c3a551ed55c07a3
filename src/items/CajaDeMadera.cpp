#include "items/CajaDeMadera.h"

// Least form until its engineer fills it in.

namespace noche {

void CajaDeMadera::Awake() {
    Objeto::Awake();
}
void CajaDeMadera::Update() {}
void CajaDeMadera::accion_general() {}
void CajaDeMadera::inmovilizar() {}
void CajaDeMadera::colocar() {}
void CajaDeMadera::explotar() {}
void CajaDeMadera::trigger(bool) {}

NOCHE_REGISTER(CajaDeMadera, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
