#include "pursuer/Espejo.h"

// Least form until its engineer fills it in.

namespace noche {

void Espejo::Awake() {
    Elemento::Awake();
}
void Espejo::Update() {}
void Espejo::accion_general() {}

NOCHE_REGISTER(Espejo, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
