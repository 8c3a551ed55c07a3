#pragma once
// Back to the main menu at the touch.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class BotonMenu : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(BotonMenu)
public:
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
