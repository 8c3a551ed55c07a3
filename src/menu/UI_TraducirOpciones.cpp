#include "menu/UI_TraducirOpciones.h"

#include "engine/ui/Dropdown.h"
#include "game/ManagerIdioma.h"

namespace noche {

void UI_TraducirOpciones::Awake() {
    dropdown = GetComponent<engine::Dropdown>();
}

void UI_TraducirOpciones::OnEnable() {
    Traducir();
}

// Polled, as the other per-language objects are: a language button anywhere may switch it.
void UI_TraducirOpciones::Update() {
    const ManagerIdioma* manager = servicio<ManagerIdioma>(world());
    if (manager && manager->ObtenerIdioma() != idioma) Traducir();
}

void UI_TraducirOpciones::Traducir() {
    const ManagerIdioma* manager = servicio<ManagerIdioma>(world());
    if (!dropdown || !manager) return;
    idioma = manager->ObtenerIdioma();
    const std::vector<std::string>& textos = idioma == 1 ? opcionesEspañol : opcionesIngles;
    // A list of another length would move the chosen entry; such a scene keeps the texts it has.
    if (textos.size() != dropdown->options.size()) return;
    dropdown->options = textos;
    dropdown->RefreshShownValue();
}

NOCHE_REGISTER(UI_TraducirOpciones, engine::Field("opcionesEspañol", &UI_TraducirOpciones::opcionesEspañol),
               engine::Field("opcionesIngles", &UI_TraducirOpciones::opcionesIngles),
               engine::Operation("Traducir", &UI_TraducirOpciones::Traducir))

}  // namespace noche
