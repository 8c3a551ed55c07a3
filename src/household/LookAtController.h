#pragma once
// Aims its animator's look-at at an object each frame, with the body and head weights set in the scene.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class LookAtController : public engine::Behaviour, public engine::AnimatorIKHandler {
    NOCHE_COMPONENT(LookAtController)
public:
    engine::Transform* objectToLookAt = nullptr;
    float headWeight = 0.0f;
    float bodyWeight = 0.0f;
    engine::Animator* animator = nullptr;  // found on the same object

    void Awake() override;
    void OnAnimatorIK(engine::Animator& ik) override;
};

}  // namespace noche
