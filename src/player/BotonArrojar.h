#pragma once
// The throw button: seen and touchable only while a bone of the pursuer is held. Pressing it does nothing
// of its own; the scene decides what else it triggers.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class Image;
}

namespace noche {

class Camara;

class BotonArrojar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(BotonArrojar)
private:
    engine::Image* boton = nullptr;
    Camara* camara_ = nullptr;

public:
    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent&) override {}
};

}  // namespace noche
