#pragma once
// A volume that knocks an enemy out when it walks in: its animation stops and its body freezes where it
// stands, for 30 s.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace noche {

class EnemiesRagdoll : public engine::Behaviour {
    NOCHE_COMPONENT(EnemiesRagdoll)
public:
    static constexpr float kKnockOut = 30.0f;

    engine::GameObject* targetObject = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::Rigidbody*> rigidbodies;
    float timer = 0.0f;
    bool isRagdollActive = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
};

}  // namespace noche
