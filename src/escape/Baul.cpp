#include "escape/Baul.h"

// Least form until its engineer fills it in.

namespace noche {

void Baul::Awake() {
    Elemento::Awake();
}
void Baul::Update() {}
void Baul::accion_general() {}

NOCHE_REGISTER(Baul, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
