#include "items/LlaveRoja.h"

// Least form until its engineer fills it in.

namespace noche {

void LlaveRoja::Update() {}
void LlaveRoja::accion_general() {}

NOCHE_REGISTER(LlaveRoja, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
