#include "items/Pinza.h"

// Least form until its engineer fills it in.

namespace noche {

void Pinza::accion_general() {}

NOCHE_REGISTER(Pinza, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
