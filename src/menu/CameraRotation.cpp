/*
 * Turns the object about the vertical every frame by Mouse X times rotationSpeed: an axis value of
 * 2 at speed 1.5 gives 3.
 */
#include "menu/CameraRotation.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace noche {

void CameraRotation::Update() {
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    transform().Rotate({0.0f, input->GetAxis("Mouse X") * rotationSpeed, 0.0f}, true);
}

NOCHE_REGISTER(CameraRotation, engine::Field("rotationSpeed", &CameraRotation::rotationSpeed))

}  // namespace noche
