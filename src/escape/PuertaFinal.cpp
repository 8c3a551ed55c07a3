#include "escape/PuertaFinal.h"

// Least form until its engineer fills it in.

namespace noche {

void PuertaFinal::Awake() {
    Elemento::Awake();
}
void PuertaFinal::OnDestroy() {}
void PuertaFinal::Update() {}
void PuertaFinal::accion_general() {}
int PuertaFinal::trabas_a_desbloquear() const {
    return {};
}
void PuertaFinal::desbloquear(std::string_view) {}
void PuertaFinal::abrir() {}
void PuertaFinal::preparar_puerta() {}

NOCHE_REGISTER(PuertaFinal, engine::Inherit(Elemento::StaticClassInfo()))

}  // namespace noche
