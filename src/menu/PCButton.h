#pragma once
// At a desk the E key brings up its button.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class PCButton : public engine::Behaviour {
    NOCHE_COMPONENT(PCButton)
public:
    engine::GameObject* button = nullptr;

    void Update() override;
};

}  // namespace noche
