#pragma once
// Two feeders of an animator's IK. Both classes live in this pair of files: their names differ only in
// case, which a file system that ignores case could not hold as two files.
//
// HeadIK: while `ikActive`, the look-at follows `lookObj` and, while `Grab`, the right hand reaches for
// `rightHandObj` (position and rotation); off, neither.
// headIK: while `ikActive`, the look-at follows the player's head: the object named "PlayerHead", or the
// head the camera look turns (the houses name theirs "Cabeza").

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace noche {

class HeadIK : public engine::Behaviour, public engine::AnimatorIKHandler {
    NOCHE_COMPONENT(HeadIK)
public:
    bool ikActive = false;
    engine::Transform* rightHandObj = nullptr;
    engine::Transform* lookObj = nullptr;
    bool Grab = false;
    engine::Animator* animator = nullptr;  // found on the same object

    void Awake() override;
    void OnAnimatorIK(engine::Animator& ik) override;
};

class headIK : public engine::Behaviour, public engine::AnimatorIKHandler {
    NOCHE_COMPONENT(headIK)
public:
    engine::Animator* animator = nullptr;  // found on the same object
    engine::Transform* target = nullptr;   // found by name on the first frame
    bool ikActive = true;

    void Awake() override;
    void Start() override;
    void OnAnimatorIK(engine::Animator& ik) override;
};

}  // namespace noche
