#pragma once
// As EnemyHeadIK, with a second limit: the target must also lie within `angleLimitZ` degrees of its up
// direction.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class EnemyHeadIKWithLimits : public engine::Behaviour, public engine::AnimatorIKHandler {
    NOCHE_COMPONENT(EnemyHeadIKWithLimits)
public:
    engine::Transform* target = nullptr;
    float rotationSpeed = 5.0f;
    float angleLimitX = 60.0f;
    float angleLimitZ = 60.0f;
    engine::Animator* animator = nullptr;  // found on the same object

    void Awake() override;
    void LateUpdate() override;
    void OnAnimatorIK(engine::Animator& ik) override;
};

}  // namespace noche
