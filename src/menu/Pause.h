#pragma once
// Time stands still while the in-game settings panel is up; the interface keeps working.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Pause : public engine::Behaviour {
    NOCHE_COMPONENT(Pause)
public:
    engine::GameObject* optionsObject = nullptr;

    void Update() override;
    void OnDisable() override;

private:
    bool pausado_ = false;
};

}  // namespace noche
