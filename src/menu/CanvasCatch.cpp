/*
 * Shows CnvsObject while CameraJumpscare is inactive and hides it otherwise, checked every frame
 * but switched only on a change; both must be set.
 */
#include "menu/CanvasCatch.h"

#include "engine/core/GameObject.h"

namespace noche {

void CanvasCatch::Update() {
    if (!CameraJumpscare || !CnvsObject) return;
    const bool mostrar = !CameraJumpscare->activeSelf();
    if (CnvsObject->activeSelf() != mostrar) CnvsObject->SetActive(mostrar);
}

NOCHE_REGISTER(CanvasCatch, engine::Field("CameraJumpscare", &CanvasCatch::CameraJumpscare),
               engine::Field("CnvsObject", &CanvasCatch::CnvsObject))

}  // namespace noche
