#include "items/Codigo.h"

// Least form until its engineer fills it in.

namespace noche {

void Codigo::accion_general() {}
void Codigo::Start() {}

NOCHE_REGISTER(Codigo, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
