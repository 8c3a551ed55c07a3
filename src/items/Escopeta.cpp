#include "items/Escopeta.h"

// Least form until its engineer fills it in.

namespace noche {

void Escopeta::Awake() {
    Arma::Awake();
}
void Escopeta::Start() {}
void Escopeta::accion_general() {}
void Escopeta::accion_secundaria(bool) {}
void Escopeta::disparar() {}
void Escopeta::asignar_cartucho() {}

NOCHE_REGISTER(Escopeta, engine::Inherit(Arma::StaticClassInfo()))

}  // namespace noche
