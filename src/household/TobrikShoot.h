#pragma once
// The armed man shoots the grandparent the first time he comes within 7 m of his target: the
// grandparent drops as a ragdoll and the standing body goes.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

class TobrikShoot : public engine::Behaviour {
    NOCHE_COMPONENT(TobrikShoot)
public:
    static constexpr float kRange = 7.0f;
    static constexpr float kRemoveAfter = 1.08f;

    engine::Transform* target = nullptr;
    engine::GameObject* grandparent = nullptr;
    engine::GameObject* ragdollPrefab = nullptr;
    bool hasSpawnedRagdoll = false;

    void Update() override;
};

}  // namespace noche
