#pragma once
// The legacy clip player: plays one of its clips by name on its object's hierarchy, without states or
// parameters. A clamped clip stops at its end and holds its last pose; a looping one plays until
// stopped. Events of the clips reach the object's behaviours as the Animator's do.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class AnimationSystem;

class Animation : public Behaviour {
    NOCHE_COMPONENT(Animation)
public:
    Animation() = default;
    Animation(const Animation& o);
    ~Animation() override;

    AnimationClip* clip = nullptr;  // the default clip
    std::vector<AnimationClip*> clips;
    bool playAutomatically = true;

    // Plays a clip from its start (an empty name: the default clip); false when it has none of that name.
    bool Play(std::string_view clipName = {});
    // Fades the pose from what plays now into `clipName` over `fadeLength` seconds.
    bool CrossFade(std::string_view clipName, float fadeLength = 0.3f);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    // Seconds into the clip playing (or last played).
    float time() const { return static_cast<float>(time_); }

    void Advance(float dt);
    void FireEvents();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Checked once the scene is built: every event of the clips has a receiver here.
    std::string CheckEventReceivers() const;

private:
    friend class AnimationSystem;
    const AnimationClip* Find(std::string_view clipName) const;
    const BoundClip& Bound(const AnimationClip& c);
    void PlayNamed(std::string clipName) { Play(clipName); }

    const AnimationClip* playing_ = nullptr;
    const AnimationClip* last_ = nullptr;
    double time_ = 0.0;
    bool entered_ = false;
    // The clip faded out of, as a pose frozen when the fade began.
    Pose from_, pose_;
    float fadeElapsed_ = 0.0f, fadeLength_ = 0.0f;
    bool poseDirty_ = false;

    PoseBinding binding_;
    std::vector<BoundClip> bound_;
    std::vector<const AnimationEvent*> pending_, firing_;
    AnimationEventReceivers receivers_;
    AnimationSystem* system_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
