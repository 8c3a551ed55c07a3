#pragma once
// Loads the house, as soon as its trigger object is shown (the intro reaching its end, or skipped, shows it).

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class IntroSkip : public engine::Behaviour {
    NOCHE_COMPONENT(IntroSkip)
public:
    engine::GameObject* triggerObject = nullptr;
    // Kept for the scenes that set it; the scene loaded is always "Scene".
    std::string menuSceneName;

    void Update() override;

private:
    bool cargando_ = false;
};

}  // namespace noche
