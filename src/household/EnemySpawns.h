#pragma once
// Puts an enemy at its spawn point when the night starts.

#include <glm/vec3.hpp>
#include "engine/core/Component.h"

#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

class EnemySpawns : public engine::Behaviour {
    NOCHE_COMPONENT(EnemySpawns)
public:
    engine::GameObject* enemy = nullptr;
    engine::Transform* spawnPoint = nullptr;

    void Start() override;
};

}  // namespace noche
