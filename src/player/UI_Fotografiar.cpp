/*
 * Touch and key both reach the photo camera through EnMano(), which looks up the held object anew
 * on each call, so no camera pointer is kept after the hand changes.
 */
#include "player/UI_Fotografiar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "items/CamaraFotografica.h"
#include "items/Cartera.h"

namespace noche {

void UI_Fotografiar::Awake() {
    boton = GetComponent<engine::Image>();
}

CamaraFotografica* UI_Fotografiar::EnMano() const {
    const Cartera* c = servicio<Cartera>(world());
    // The cast gives null for any other held object too, so callers need a single test.
    return c ? dynamic_cast<CamaraFotografica*>(c->objeto_en_mano) : nullptr;
}

void UI_Fotografiar::Update() {
    CamaraFotografica* camara = EnMano();
    if (boton) {
        boton->setEnabled(camara != nullptr);
        boton->raycastTarget = camara != nullptr;
    }
    const auto* input = world().GetSubsystem<engine::Input>();
    // The key does not depend on the image: it works with boton null.
    if (camara && input && engine::Input::IsKeyName(tecla) && input->GetKeyDown(tecla)) camara->TomarFotografia();
}

void UI_Fotografiar::OnPointerDown(const engine::PointerEvent&) {
    if (CamaraFotografica* camara = EnMano()) camara->TomarFotografia();
}

NOCHE_REGISTER(UI_Fotografiar, engine::Field("tecla", &UI_Fotografiar::tecla))

}  // namespace noche
