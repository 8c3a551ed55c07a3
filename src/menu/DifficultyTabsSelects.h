#pragma once
// One tab picture per difficulty; the one whose name the caption shows is the only one on.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Text;
}

namespace noche {

class DifficultyTabsSelects : public engine::Behaviour {
    NOCHE_COMPONENT(DifficultyTabsSelects)
public:
    engine::GameObject* practiceTab = nullptr;
    engine::GameObject* normalTab = nullptr;
    engine::GameObject* easyTab = nullptr;
    engine::GameObject* hardTab = nullptr;
    engine::GameObject* extremeTab = nullptr;
    engine::Text* difficultyText = nullptr;

    void Start() override;
    // Bound to the difficulty list's change event.
    void SelectDifficulty();
};

}  // namespace noche
