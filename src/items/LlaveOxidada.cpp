#include "items/LlaveOxidada.h"

// Least form until its engineer fills it in.

namespace noche {

void LlaveOxidada::accion_general() {}

NOCHE_REGISTER(LlaveOxidada, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
