#pragma once
// Turns its object (a head bone) toward a target every frame after the animation; on an animator's
// object it also aims the animator's look-at at the target.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class EnemyHeadCode : public engine::Behaviour, public engine::AnimatorIKHandler {
    NOCHE_COMPONENT(EnemyHeadCode)
public:
    engine::Transform* target = nullptr;
    float rotationSpeed = 5.0f;
    engine::Animator* animator = nullptr;  // found on the same object

    void Awake() override;
    void LateUpdate() override;
    void OnAnimatorIK(engine::Animator& ik) override;
};

}  // namespace noche
