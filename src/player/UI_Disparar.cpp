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
    const Cartera* c = Cartera::cartera;
    const bool listo = c && c->arma_en_mano && c->arma_en_mano->cargada;
    if (!boton) return;
    boton->setEnabled(listo);
    boton->raycastTarget = listo;
}

void UI_Disparar::OnPointerDown(const engine::PointerEvent&) {
    if (Cartera::cartera && Cartera::cartera->arma_en_mano) Cartera::cartera->arma_en_mano->disparar();
}

NOCHE_REGISTER(UI_Disparar)

}  // namespace noche
