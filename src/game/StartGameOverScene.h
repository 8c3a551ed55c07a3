#pragma once
// A click while the game-over picture is up starts the game-over scene and its box animation.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/ui/RawImage.h"

namespace noche {

class StartGameOverScene : public engine::Behaviour {
    NOCHE_COMPONENT(StartGameOverScene)
public:
    engine::GameObject* gameOverScene = nullptr;
    engine::GameObject* boxDoorOpen = nullptr;
    engine::RawImage* rawImage = nullptr;

    void Update() override;
};

}  // namespace noche
