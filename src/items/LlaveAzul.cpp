#include "items/LlaveAzul.h"

// Least form until its engineer fills it in.

namespace noche {

void LlaveAzul::accion_general() {}

NOCHE_REGISTER(LlaveAzul, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
