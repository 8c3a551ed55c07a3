#pragma once
// The grandfather's body freezes in its pose when something tagged "GetActive" reaches it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace noche {

class GrandpaRagdoll : public engine::Behaviour {
    NOCHE_COMPONENT(GrandpaRagdoll)
public:
    engine::GameObject* getActive = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::Rigidbody*> rigidbodies;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
