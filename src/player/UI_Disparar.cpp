/*
 * Mirrors the loaded state of the weapon in hand onto the button's image every frame, and passes a
 * press on to that weapon.
 */
#include "player/UI_Disparar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "items/Arma.h"
#include "items/Cartera.h"

namespace noche {

void UI_Disparar::Awake() {
    boton = GetComponent<engine::Image>();
}

void UI_Disparar::Update() {
    const Cartera* c = servicio<Cartera>(world());
    const bool listo = c && c->arma_en_mano && c->arma_en_mano->cargada;
    if (!boton) return;
    // Only the image is switched off, not this component, so Update keeps running and can bring
    // the button back.
    boton->setEnabled(listo);
    boton->raycastTarget = listo;
}

void UI_Disparar::OnPointerDown(const engine::PointerEvent&) {
    if (Cartera* cartera = servicio<Cartera>(world()); cartera && cartera->arma_en_mano)
        cartera->arma_en_mano->disparar();
}

NOCHE_REGISTER(UI_Disparar)

}  // namespace noche
