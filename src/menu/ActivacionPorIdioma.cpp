#include "menu/ActivacionPorIdioma.h"

#include "engine/core/GameObject.h"
#include "game/ManagerIdioma.h"

namespace noche {

void ActivacionPorIdioma::Start() {
    objetivo = transform().GetChildObject(0);
}

// Switched only when it must change, so the child's own enable callbacks run once per change.
void ActivacionPorIdioma::Update() {
    if (!objetivo || !servicio<ManagerIdioma>(world())) return;
    const bool suyo = servicio<ManagerIdioma>(world())->ObtenerIdioma() == static_cast<int>(idioma);
    if (suyo != objetivo->activeSelf()) objetivo->SetActive(suyo);
}

NOCHE_REGISTER(ActivacionPorIdioma, engine::Field("idioma", &ActivacionPorIdioma::idioma))

}  // namespace noche
