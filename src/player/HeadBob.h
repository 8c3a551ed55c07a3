/*
 * Holds one camera pointer and eight tuning numbers and has no logic of its own. The values here
 * are starting defaults, and the registration at the bottom exposes the same nine fields by name.
 */
#pragma once
// Head-bob tuning and the camera it moves; FP_CameraLook runs it.

#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace noche {

struct HeadBob {
    // Borrowed, since nothing here frees it, and null until someone assigns it.
    engine::Transform* MainCamera = nullptr;
    float BobFrequency = 1.5f;
    float BobHeight = 0.3f;
    float BobSwayAngle = 0.5f;
    float BobSideMovement = 0.05f;
    float heightSpeedMultiplier = 0.35f;
    float strideSpeedLengthen = 0.35f;
    float jumpLandMove = 1.0f;
    float jumpLandTilt = 10.0f;
};

}  // namespace noche

// Names are spelled out as strings, so a renamed or added field has to be changed here as well.
NOCHE_STRUCT(noche::HeadBob, engine::Member("MainCamera", &noche::HeadBob::MainCamera),
             engine::Member("BobFrequency", &noche::HeadBob::BobFrequency),
             engine::Member("BobHeight", &noche::HeadBob::BobHeight),
             engine::Member("BobSwayAngle", &noche::HeadBob::BobSwayAngle),
             engine::Member("BobSideMovement", &noche::HeadBob::BobSideMovement),
             engine::Member("heightSpeedMultiplier", &noche::HeadBob::heightSpeedMultiplier),
             engine::Member("strideSpeedLengthen", &noche::HeadBob::strideSpeedLengthen),
             engine::Member("jumpLandMove", &noche::HeadBob::jumpLandMove),
             engine::Member("jumpLandTilt", &noche::HeadBob::jumpLandTilt))
