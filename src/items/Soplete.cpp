#include "items/Soplete.h"

// Least form until its engineer fills it in.

namespace noche {

void Soplete::Start() {}
void Soplete::Update() {}
void Soplete::accion_general() {}

NOCHE_REGISTER(Soplete, engine::Inherit(Objeto::StaticClassInfo()))

}  // namespace noche
