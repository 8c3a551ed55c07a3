#pragma once
// Feeds its animator's IK: while `ikActive`, the look-at follows `lookObj` and the right hand reaches
// for `rightHandObj` (position and rotation); off, neither.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class IKControl : public engine::Behaviour, public engine::AnimatorIKHandler {
    NOCHE_COMPONENT(IKControl)
public:
    engine::Animator* animator = nullptr;
    bool ikActive = false;
    engine::Transform* rightHandObj = nullptr;
    engine::Transform* lookObj = nullptr;

    void OnAnimatorIK(engine::Animator& ik) override;
};

}  // namespace noche
