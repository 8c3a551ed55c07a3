#pragma once
// A screen shown exactly while the point it belongs to is.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class UIScreen : public engine::Behaviour {
    NOCHE_COMPONENT(UIScreen)
public:
    engine::GameObject* point = nullptr;
    engine::GameObject* screen = nullptr;

    void Update() override;
};

}  // namespace noche
