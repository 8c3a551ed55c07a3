#include "menu/IdiomaSeleccion.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "game/ManagerIdioma.h"

namespace noche {

void IdiomaSeleccion::Awake() {
    dropdown = GetComponent<engine::Dropdown>();
    // A list left empty in the scene still offers both languages, in index order.
    if (dropdown && dropdown->options.empty()) dropdown->options = {"English", "Español"};
}

// Shows the language in use; nothing to change, so the change event stays quiet.
void IdiomaSeleccion::Start() {
    if (!dropdown || !servicio<ManagerIdioma>(world())) return;
    dropdown->SetValueWithoutNotify(servicio<ManagerIdioma>(world())->ObtenerIdioma());
}

void IdiomaSeleccion::CambiarIdioma() {
    if (!dropdown || !servicio<ManagerIdioma>(world())) return;
    servicio<ManagerIdioma>(world())->EstablecerIdioma(dropdown->value);
}

NOCHE_REGISTER(IdiomaSeleccion, engine::Operation("CambiarIdioma", &IdiomaSeleccion::CambiarIdioma))

}  // namespace noche
