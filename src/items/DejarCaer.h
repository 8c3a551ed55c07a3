#pragma once
// Drop button: the interaction controller's release (a held bone is thrown, then whatever is carried).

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
