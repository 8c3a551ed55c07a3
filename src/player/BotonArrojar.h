#pragma once
// The throw button: seen and touchable only while something is in hand (every carried thing can be
// thrown, a bone of the pursuer too). Pressing it does nothing of its own; the house puts the throw
// (`Soltar`) on the same widget.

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
