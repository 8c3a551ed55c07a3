#include "pursuer/PuntoCiego.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "pursuer/Psicopata.h"
#include "pursuer/VistaPsicopata.h"

namespace noche {

void PuntoCiego::Awake() {
    psicopata = world().FindObjectOfType<Psicopata>(true);
    vista_psicopata = world().FindObjectOfType<VistaPsicopata>(true);
    // The agitation link comes with the agitation effect.
}

void PuntoCiego::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Jugador") || !psicopata || !vista_psicopata) return;
    if (vista_psicopata->loVe || !psicopata->persiguiendo) return;
    vista_psicopata->volver_al_cono();
    psicopata->activar_estado(psicopata->EstadoAlerta);
}

NOCHE_REGISTER(PuntoCiego)

}  // namespace noche
