#pragma once
// A picture that, clicked, gives way to the scene it stands for.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class GameMenu : public engine::Behaviour {
    NOCHE_COMPONENT(GameMenu)
public:
    engine::GameObject* scene = nullptr;
    engine::GameObject* screen = nullptr;

    void OnRawImageClick();
};

}  // namespace noche
