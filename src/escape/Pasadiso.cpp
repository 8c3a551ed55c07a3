#include "escape/Pasadiso.h"

// Least form until its engineer fills it in.

namespace noche {

void Pasadiso::Awake() {
    Elemento::Awake();
}
void Pasadiso::Update() {}
void Pasadiso::accion_general() {}
void Pasadiso::desactivar() {}
void Pasadiso::electrocutar() {}

NOCHE_REGISTER(Pasadiso, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
