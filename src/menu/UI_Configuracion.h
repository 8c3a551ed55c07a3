#pragma once
// The house's options button: the click plays on the camera's audio source and the settings panel opens.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class UI_Configuracion : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Configuracion)
public:
    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;

private:
    engine::AudioSource* fuente = nullptr;
};

}  // namespace noche
