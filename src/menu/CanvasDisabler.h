#pragma once
// Switches a canvas off when asked (a widget's event or an animation calls it).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Canvas;
}

namespace noche {

class CanvasDisabler : public engine::Behaviour {
    NOCHE_COMPONENT(CanvasDisabler)
public:
    engine::Canvas* canvasToDisable = nullptr;

    void DisableCanvas();
};

}  // namespace noche
