#pragma once
// The old woman's body colliders exist only in her knocked-out pose: on while her animation is off, off
// while it plays.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class BoxCollider;
class GameObject;
}  // namespace engine

namespace noche {

class VorlaRagdoll : public engine::Behaviour {
    NOCHE_COMPONENT(VorlaRagdoll)
public:
    engine::GameObject* vorlaParent = nullptr;
    std::vector<engine::BoxCollider*> colliders;
    // Hers, taken from `vorlaParent` at the first frame unless the scene says.
    engine::Animator* animator = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace noche
