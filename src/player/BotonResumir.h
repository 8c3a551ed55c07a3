#pragma once
// The resume button of the in-game settings panel: a click sound on the camera, and the panel goes away.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class BotonResumir : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(BotonResumir)
private:
    engine::AudioSource* fuente = nullptr;

public:
    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
