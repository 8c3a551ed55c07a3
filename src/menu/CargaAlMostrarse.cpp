/*
 * Polls triggerObject every frame and loads escena_ once it is active.
 */
#include "menu/CargaAlMostrarse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace noche {

void CargaAlMostrarse::Update() {
    if (cargando_ || !*escena_ || !triggerObject || !triggerObject->activeSelf()) return;
    // Set before the load, so later frames do not request the scene again.
    cargando_ = true;
    world().scenes().LoadScene(escena_);
}

NOCHE_REGISTER(CargaAlMostrarse, engine::Field("triggerObject", &CargaAlMostrarse::triggerObject),
               engine::Field("menuSceneName", &CargaAlMostrarse::menuSceneName))

}  // namespace noche
