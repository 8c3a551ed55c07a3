#pragma once
// The game-over scene shows one of its variants, chosen at random.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class GameOverRandom : public engine::Behaviour {
    NOCHE_COMPONENT(GameOverRandom)
public:
    std::vector<engine::GameObject*> GameOver;

    void Start() override;
};

}  // namespace noche
