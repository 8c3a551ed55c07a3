#include "items/Bambu.h"

// Least form until its engineer fills it in.

namespace noche {

void Bambu::Update() {}
void Bambu::accion_general() {}
void Bambu::accion_secundaria(bool) {}
void Bambu::disparar() {}
void Bambu::asignar_dardo(Dardo*) {}

NOCHE_REGISTER(Bambu, engine::Inherit(Arma::StaticClassInfo()))

}  // namespace noche
