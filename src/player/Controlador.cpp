#include "player/Controlador.h"

#include "engine/core/World.h"
#include "player/FP_Controller.h"

namespace noche {

void Controlador::Awake() {
    controlador = this;
    fp_controller = world().FindObjectOfType<FP_Controller>(true);
}

void Controlador::OnDestroy() {
    if (controlador == this) controlador = nullptr;
}

void Controlador::soltar_objeto() {}

bool Controlador::agacharse(bool pararse) {
    if (!fp_controller) return false;
    if (pararse)
        fp_controller->crouch = false;
    else if (!fp_controller->crouch)
        fp_controller->crouch = true;
    else if (fp_controller->CanStand())
        fp_controller->crouch = false;
    return fp_controller->crouch;
}

NOCHE_REGISTER(Controlador, engine::Operation("soltar_objeto", &Controlador::soltar_objeto))

}  // namespace noche
