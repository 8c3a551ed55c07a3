#pragma once
// Throw button: throws forward whatever is carried, a held bone of the pursuer too.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class Soltar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(Soltar)
public:
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche
