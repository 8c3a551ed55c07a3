/*
 * Copies the text and font size of the current language into the Text component on the same
 * object. Awake finds that component, and InicializarTexto does the copying, on each enable or
 * when called from outside.
 */
#include "game/UI_Traducir.h"

#include "game/ManagerIdioma.h"

namespace noche {

void UI_Traducir::Awake() {
    texto = GetComponent<engine::Text>();
}

// A label hidden while the language changed catches up when it is shown.
void UI_Traducir::OnEnable() {
    InicializarTexto();
}

void UI_Traducir::OnDestroy() {
    // The service may be absent by now, hence the test before asking it to drop this label.
    if (ManagerIdioma* managerIdioma = servicio<ManagerIdioma>(world())) managerIdioma->Olvidar(this);
}

void UI_Traducir::InicializarTexto() {
    const ManagerIdioma* manager = servicio<ManagerIdioma>(world());
    if (!manager || !texto) return;
    // Any code other than "en" or "es" leaves the label as it was.
    if (manager->idioma == "en") {
        texto->text = TextoIngles;
        texto->fontSize = tamaño_Ing;
    } else if (manager->idioma == "es") {
        texto->text = TextoEspañol;
        texto->fontSize = tamaño_Esp;
    }
}

// The member texto is not registered because Awake fills it.
NOCHE_REGISTER(UI_Traducir, engine::Field("TextoEspañol", &UI_Traducir::TextoEspañol),
               engine::Field("tamaño_Esp", &UI_Traducir::tamaño_Esp),
               engine::Field("TextoIngles", &UI_Traducir::TextoIngles),
               engine::Field("tamaño_Ing", &UI_Traducir::tamaño_Ing),
               engine::Operation("InicializarTexto", &UI_Traducir::InicializarTexto))

}  // namespace noche
