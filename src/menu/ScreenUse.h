#pragma once
// Shows a screen a few seconds after the scene begins.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/Registry.h"

namespace noche {

class ScreenUse : public engine::Behaviour {
    NOCHE_COMPONENT(ScreenUse)
public:
    static constexpr float kEspera = 5.0f;

    engine::GameObject* screenObject = nullptr;

    void Start() override;

private:
    engine::Routine Mostrar();
};

}  // namespace noche
