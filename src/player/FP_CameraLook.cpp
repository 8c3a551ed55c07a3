#include "player/FP_CameraLook.h"

namespace noche {

void FP_CameraLook::OnEnable() {
    rotationY = 0.0f;
}

NOCHE_REGISTER(FP_CameraLook, engine::Field("PlayerHead", &FP_CameraLook::PlayerHead),
               engine::Field("LookSensitivity", &FP_CameraLook::LookSensitivity),
               engine::Field("ShootSensitivity", &FP_CameraLook::ShootSensitivity),
               engine::Field("minimumY", &FP_CameraLook::minimumY),
               engine::Field("maximumY", &FP_CameraLook::maximumY),
               engine::Field("Smooth", &FP_CameraLook::Smooth),
               engine::Field("rotationY", &FP_CameraLook::rotationY),
               engine::Field("headBob", &FP_CameraLook::headBob))

}  // namespace noche
