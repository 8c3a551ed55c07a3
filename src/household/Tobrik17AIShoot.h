#pragma once
// The armed man fires while the player is within a metre of him: the "Shoot" animation, and 2 s after
// each frame of it a copy of the projectile template at his position.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class Tobrik17AIShoot : public engine::Behaviour {
    NOCHE_COMPONENT(Tobrik17AIShoot)
public:
    static constexpr float kReach = 1.0f;
    static constexpr float kDelay = 2.0f;
    static constexpr float kEntreDisparos = 1.0f / 60.0f;

    engine::LayerMask jugadorLayer;
    engine::Animator* animator = nullptr;
    engine::GameObject* prefabToSpawn = nullptr;
    bool jugadorDetected = false;

    void Update() override;
    void SpawnPrefab();

private:
    std::vector<engine::Collider*> found_;  // reused by every query
    float espera_ = 0.0f;                   // until the next shot may be asked for
};

}  // namespace noche
