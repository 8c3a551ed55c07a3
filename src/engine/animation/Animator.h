#pragma once
// Plays an AnimatorController on its object's hierarchy: parameters by name drive the transitions
// between states, each state plays a clip, and the clips' events call operations on the behaviours of
// this object (found when the clip binds; a scene whose clip names an operation nobody has is refused). The AnimationSystem advances every active, enabled animator once a frame by
// scaled time (after the routines, before LateUpdate); a disabled one neither moves nor fires.
//
// Without a controller it still keeps its parameters and the state last asked for.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class AnimationSystem;
class Animator;

// The limbs an animator can reach for with inverse kinematics.
enum class AvatarIKGoal { RightHand };

// A behaviour on an animator's object that sets the animator's IK goals (look-at, hand) every frame: it is
// called after the pose is sampled and before the goals turn the bones.
class AnimatorIKHandler {
public:
    virtual ~AnimatorIKHandler() = default;
    virtual void OnAnimatorIK(Animator& animator) = 0;
};

// The receivers of clips' events on one object, found when a clip binds: for each event, the classes on
// the object with its operation. Firing then compares class descriptions, never names. An event no
// component receives is told on the console once, with its clip named.
class AnimationEventReceivers {
public:
    void Bind(const GameObject& object, const AnimationClip& clip, const std::string& sender);
    void Clear();
    // Calls each event's receivers in component order; stops once `sender` is switched off or gone
    // (`alive` cleared by its destructor). Binds again first if the object's components changed since.
    void Send(GameObject& object, const std::vector<const AnimationEvent*>& events, const Behaviour& sender,
              const std::shared_ptr<bool>& alive);

private:
    struct Target {
        const AnimationEvent* event;
        const ClassInfo* info;
        const OperationFn* op;
    };
    void Resolve(const GameObject& object, const AnimationClip& clip);

    std::vector<Target> targets_;  // sorted by event
    std::vector<const AnimationClip*> clips_;
    std::vector<std::string> reported_;
    std::string sender_;
    std::size_t componentCount_ = 0;
};

class Animator : public Behaviour {
    NOCHE_COMPONENT(Animator)
public:
    Animator() = default;
    // A copy plays the same controller from its default state, with the same parameters.
    Animator(const Animator& o);
    ~Animator() override;

    AnimatorController* runtimeAnimatorController = nullptr;
    float speed = 1.0f;
    // Child path of the bone that look-at goals turn; empty: the controller's lookAtBone.
    std::string lookAtBone;
    // Child path of the bone the look-at's body weight turns; empty: the head bone's parent, unless that
    // is this object itself.
    std::string spineBone;
    // Child path of the right hand: its parent (forearm) and grandparent (upper arm) bend to reach the
    // hand's goal. A hand without two bones above it under this object only takes the goal's rotation.
    std::string rightHandBone;

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;  // the default (or 0) when never set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state of the first layer holding one of that name, `normalizedTime` state lengths in.
    // An unknown name leaves the state as it is (one console line).
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Fades from the current state into `stateName` over `seconds`.
    void CrossFade(std::string_view stateName, float seconds, float normalizedTime = 0.0f);
    // Back to the default states, the parameters' defaults and the bound objects as they were found.
    void Rebind();
    const std::string& lastPlayedState() const { return lastPlayed_; }

    // Empty without a controller.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    // State lengths played in the current state (past 1 once a clamped state has ended).
    float GetCurrentNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Look-at goal: after the clip's pose, the spine turns toward `position` by weight × body weight (at
    // most 45 degrees), then the head bone by weight × head weight, by no more than (1 − clamp) × 180
    // degrees. Weights are clamped to [0, 1]. Kept until changed; a weight of 0 leaves the bones alone.
    void SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    // Hand goals, applied after the look-at: the arm bends so the hand reaches the position by its weight,
    // and the hand turns to the rotation by its weight. Kept until changed.
    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);

    // One step of `dt` seconds (the system passes scaled frame time; tools and tests may call it).
    // Events passed are kept for FireEvents.
    void Advance(float dt);
    // Calls the operations of the events the last Advance passed. Stops early if one of them switches
    // this animator off or destroys it.
    void FireEvents();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Checked once the scene is built: every event of the controller's clips has a receiver here.
    std::string CheckEventReceivers() const;

private:
    friend class AnimationSystem;
    struct LayerPlay {
        int state = -1;
        double time = 0.0;    // seconds into the state
        bool entered = true;  // events at the state's start still to fire
        int next = -1;        // state faded into, or -1
        double nextTime = 0.0;
        bool nextEntered = true;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    bool EnsureBound();
    void StartLayers();
    void InitParameters(bool overwrite);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void TryTransitions(std::size_t layer);
    void Enter(std::size_t layer, int state, float normalizedTime, float fade);
    void Step(std::size_t layer, int state, double& time, bool& entered, double dt);
    void Sample(std::size_t layer, Pose& out);
    // State `state` of layer `layer` at `time` seconds into it, into `out` (unanimated slots left unset).
    void SampleState(std::size_t layer, int state, double time, Pose& out);
    struct IKBone {
        Transform* transform = nullptr;
        glm::quat rest{1, 0, 0, 0};
        bool driven = false;   // a curve poses it each frame
        bool applied = false;  // IK turned it last frame
    };
    // The IK pass, after the pose: the handlers set goals, then the look-at and the hand turn bones.
    void ApplyIK();
    void BindIKBones(const std::string& owner);
    void BindIKBone(IKBone& bone, Transform* t);
    void RestoreIKBones();
    void ApplyLookAt();
    void ApplyHand();
    void Attach();
    void Detach();

    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string lastPlayed_;

    // What the controller is bound to: rebuilt when the controller changes or the hierarchy loses objects.
    const AnimatorController* bound_ = nullptr;
    bool bindingStale_ = true;
    PoseBinding binding_;
    std::vector<std::vector<BoundClip>> clips_;  // [layer][state]
    std::vector<std::vector<std::vector<BoundClip>>> motions_;  // [layer][state][motion] of blends
    std::vector<LayerPlay> layers_;
    Pose pose_, scratch_, layerPose_, motionPose_;
    std::vector<const AnimationEvent*> pending_, firing_;
    AnimationEventReceivers receivers_;
    bool poseDirty_ = true;

    glm::vec3 lookAtPosition_{0.0f};
    float lookAtWeight_ = 0.0f, lookAtBody_ = 0.0f, lookAtHead_ = 1.0f, lookAtClamp_ = 0.5f;
    glm::vec3 handPosition_{0.0f};
    glm::quat handRotation_{1, 0, 0, 0};
    float handPositionWeight_ = 0.0f, handRotationWeight_ = 0.0f;
    IKBone head_, spine_, upperArm_, forearm_, hand_;
    // The object's goal setters, found again whenever the world's objects or components change.
    struct IKHandler {
        Behaviour* behaviour;
        AnimatorIKHandler* handler;
    };
    std::vector<IKHandler> ikHandlers_;
    std::uint64_t ikHandlersVersion_ = ~std::uint64_t{0};

    AnimationSystem* system_ = nullptr;
    // Cleared when this animator goes, so event calls can tell if it went under them.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The first event of `clip` that no behaviour of `object` receives, as "clip \"x\": event \"f\" at 0.5 s:
// ..."; empty when every event has a receiver.
std::string UnreceivedEvent(const GameObject& object, const AnimationClip& clip);

}  // namespace engine
