#pragma once
// Puts the old woman at one of her spawn points, drawn at random, when the night starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

class VorlaSpawns : public engine::Behaviour {
    NOCHE_COMPONENT(VorlaSpawns)
public:
    engine::GameObject* vorlaObject = nullptr;
    std::vector<engine::Transform*> spawnPoints;

    void Start() override;
};

}  // namespace noche
