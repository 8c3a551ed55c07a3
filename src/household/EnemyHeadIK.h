#pragma once
// As EnemyHeadCode, but the transform turns only while the target is within `angleLimit` degrees of its
// forward, and only about the vertical (the head does not nod).

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class EnemyHeadIK : public engine::Behaviour, public engine::AnimatorIKHandler {
    NOCHE_COMPONENT(EnemyHeadIK)
public:
    engine::Transform* target = nullptr;
    float rotationSpeed = 5.0f;
    float angleLimit = 60.0f;
    engine::Animator* animator = nullptr;  // found on the same object

    void Awake() override;
    void LateUpdate() override;
    void OnAnimatorIK(engine::Animator& ik) override;
};

}  // namespace noche
