#pragma once
// Loads the menu, as soon as its trigger object is shown (an animation or a cutscene reaching its end shows
// it).

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class BackToMenu : public engine::Behaviour {
    NOCHE_COMPONENT(BackToMenu)
public:
    engine::GameObject* triggerObject = nullptr;
    // Kept for the scenes that set it; the scene loaded is always "Menu".
    std::string menuSceneName;

    void Update() override;

private:
    bool cargando_ = false;
};

}  // namespace noche
