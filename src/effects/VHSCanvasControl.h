#pragma once
// The settings sliders of the tape look: each handler stores its slider's value into the camera's VHS
// pass, which uses it on the next image.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class VHS_Effect;

class VHSCanvasControl : public engine::Behaviour {
    NOCHE_COMPONENT(VHSCanvasControl)
public:
    VHS_Effect* _vhs = nullptr;

    void NoiseTexture(float f);
    void VerticalOffset(float f);
    void OffsetColor(float f);
    void OffsetDistortion(float f);
};

}  // namespace noche
