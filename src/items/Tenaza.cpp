#include "items/Tenaza.h"

// Least form until its engineer fills it in.

namespace noche {

void Tenaza::accion_general() {}

NOCHE_REGISTER(Tenaza, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
