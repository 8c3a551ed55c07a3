#pragma once
// The hour label: each time it is shown it reads the scene's hour, with a warning on the last one.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/ui/Text.h"

namespace noche {

class UI_Hora : public engine::Behaviour {
    NOCHE_COMPONENT(UI_Hora)
public:
    engine::Text* texto = nullptr;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace noche
