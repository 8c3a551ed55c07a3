/*
 * Finds the door leaf once on waking and forwards the animation's event to it; without a leaf it
 * logs an error and forwards nothing.
 */
#include "escape/Bisagra.h"

#include "engine/core/Log.h"
#include "escape/Puerta.h"

namespace noche {

void Bisagra::Awake() {
    hoja = GetComponentInChildren<Puerta>(true);
    if (!hoja) engine::Log::Error("Bisagra on '" + name() + "': no door leaf (Puerta) below it");
}

void Bisagra::desactivar_trigger() {
    if (hoja) hoja->desactivar_trigger();
}

NOCHE_REGISTER(Bisagra, engine::Operation("desactivar_trigger", &Bisagra::desactivar_trigger))

}  // namespace noche
