#pragma once
// An in-scene promotion panel, a plain scene object with no SDK behind it: its button shows `levelDone`
// and one of `adSubjects` at random.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class AdsManager : public engine::Behaviour {
    NOCHE_COMPONENT(AdsManager)
public:
    engine::GameObject* levelDone = nullptr;
    std::vector<engine::GameObject*> adSubjects;
    engine::GameObject* button = nullptr;  // set in scenes, not used

    void OnButtonClicked();
};

}  // namespace noche
