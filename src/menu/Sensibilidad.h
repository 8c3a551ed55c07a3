#pragma once
// The look-sensitivity slider. Shown, it takes the stored value (data-store key "s"), or on a first run
// stores the camera look's own; every change turns the look and is stored at once.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Slider;
}

namespace noche {

class FP_CameraLook;

class Sensibilidad : public engine::Behaviour {
    NOCHE_COMPONENT(Sensibilidad)
public:
    engine::Slider* slider = nullptr;
    // Null in the menu: there the look's built-in sensitivity stands for it.
    FP_CameraLook* cameraLook = nullptr;

    void Awake() override;
    void OnEnable() override;

    // Bound to the slider's change event.
    void AsignarValor();
};

}  // namespace noche
