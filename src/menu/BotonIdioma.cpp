/*
 * Keeps a pair of language buttons in step with ManagerIdioma. Enabling a button reads the current
 * language and a press writes it; either way the matching button marks itself and unmarks
 * botonContrario. A mark is a pair of objects, checkOn and checkOff, switched in opposite
 * directions.
 */
#include "menu/BotonIdioma.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ManagerIdioma.h"
#include "game/Sonidos.h"

namespace noche {

// The selected button marks both; the other one leaves it to it.
void BotonIdioma::OnEnable() {
    const ManagerIdioma* manager = servicio<ManagerIdioma>(world());
    // Idioma's values must agree with the manager's numbers: with language 1, the button set to
    // Español goes on and the one set to Ingles returns here.
    if (!manager || manager->ObtenerIdioma() != static_cast<int>(idioma)) return;
    ActivarBoton();
    if (botonContrario) botonContrario->DesactivarBoton();
}

void BotonIdioma::OnPointerDown(const engine::PointerEvent&) {
    if (ManagerIdioma* manager = servicio<ManagerIdioma>(world()))
        manager->EstablecerIdioma(static_cast<int>(idioma));
    ActivarBoton();
    if (botonContrario) botonContrario->DesactivarBoton();
    // The audio source is the menu's, so clip and volume are set again before playing; without a
    // source, service or clip the press is silent.
    if (Sonidos* sonidos = servicio<Sonidos>(world()); estadoMenu && sonidos && sonidos->seleccionar) {
        estadoMenu->setClip(sonidos->seleccionar);
        estadoMenu->setVolume(0.25f);
        estadoMenu->Play();
    }
}

void BotonIdioma::ActivarBoton() {
    if (checkOn) checkOn->SetActive(true);
    if (checkOff) checkOff->SetActive(false);
}

void BotonIdioma::DesactivarBoton() {
    if (checkOff) checkOff->SetActive(true);
    if (checkOn) checkOn->SetActive(false);
}

NOCHE_REGISTER(BotonIdioma, engine::Field("estadoMenu", &BotonIdioma::estadoMenu),
               engine::Field("idioma", &BotonIdioma::idioma), engine::Field("checkOn", &BotonIdioma::checkOn),
               engine::Field("checkOff", &BotonIdioma::checkOff),
               engine::Field("botonContrario", &BotonIdioma::botonContrario),
               engine::Operation("ActivarBoton", &BotonIdioma::ActivarBoton),
               engine::Operation("DesactivarBoton", &BotonIdioma::DesactivarBoton))

}  // namespace noche
