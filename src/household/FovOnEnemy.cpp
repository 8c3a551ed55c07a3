/*
 * Aims mainCamera at ojos in LateUpdate, once the frame's Update calls have moved things, and does
 * nothing while either is unset.
 */
#include "household/FovOnEnemy.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace noche {

void FovOnEnemy::LateUpdate() {
    if (mainCamera && ojos) mainCamera->transform().LookAt(ojos->position());
}

NOCHE_REGISTER(FovOnEnemy, engine::Field("mainCamera", &FovOnEnemy::mainCamera),
               engine::Field("ojos", &FovOnEnemy::ojos))

}  // namespace noche
