#include "items/Martillo.h"

// Least form until its engineer fills it in.

namespace noche {

void Martillo::accion_general() {}

NOCHE_REGISTER(Martillo, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
