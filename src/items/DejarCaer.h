#pragma once
// Drop button: lets what is carried fall at the player's feet (a held bone is let go). Throwing is the
// throw button's.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class DejarCaer : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(DejarCaer)
public:
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
