/*
 * Plays a controller's layered state machines on one object. Advance binds the controller if
 * needed, tries transitions, moves the clocks of the current and incoming states, blends the
 * layers into one pose and applies it, then IK. Events those clocks pass wait in pending_ until
 * FireEvents sends them, because a receiver may disable, rebind or destroy the animator. The
 * per-layer tables share the bound controller's layer and state numbers, so Play, CrossFade,
 * Rebind and Advance go through EnsureBound before using them.
 */
#include "engine/animation/Animator.h"

#include <cstdio>

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
template <class V>
V Lookup(const std::map<std::string, V, std::less<>>& m, std::string_view name, V fallback = V{}) {
    auto it = m.find(name);
    return it == m.end() ? fallback : it->second;
}
// A parameter set every frame finds its entry; only a new name makes one.
template <class V>
void Store(std::map<std::string, V, std::less<>>& m, std::string_view name, V value) {
    if (auto it = m.find(name); it != m.end())
        it->second = value;
    else
        m.emplace(std::string(name), value);
}
}  // namespace

// Takes over settings and parameter values. The binding, layers and pending events stay behind,
// since they point into the original's hierarchy and clips. With lastPlayed_ copied, StartLayers
// puts the copy in the same state, from its beginning.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      runtimeAnimatorController(o.runtimeAnimatorController),
      speed(o.speed),
      lookAtBone(o.lookAtBone),
      spineBone(o.spineBone),
      rightHandBone(o.rightHandBone),
      ints_(o.ints_),
      floats_(o.floats_),
      bools_(o.bools_),
      triggers_(o.triggers_),
      lastPlayed_(o.lastPlayed_) {}

// Out of line so the class, and with it its registration, lives in this file.
Animator::~Animator() {
    *alive_ = false;
    // The flag cleared above is shared with a running FireEvents, which can then tell that the
    // animator is gone without touching it. Detach takes this pointer out of the system's list.
    Detach();
}

// ---- parameters --------------------------------------------------------------------------------------

void Animator::SetInteger(std::string_view name, int value) {
    Store(ints_, name, value);
}
int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p =
        runtimeAnimatorController ? runtimeAnimatorController->FindParameter(name) : nullptr;
    // A value that was set wins, then the controller's default, then zero, so reading works before
    // the defaults have been copied in. The float and bool getters follow the same order.
    return Lookup(ints_, name, p ? p->defaultInt : 0);
}
void Animator::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p =
        runtimeAnimatorController ? runtimeAnimatorController->FindParameter(name) : nullptr;
    return Lookup(floats_, name, p ? p->defaultFloat : 0.0f);
}
void Animator::SetBool(std::string_view name, bool value) {
    Store(bools_, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p =
        runtimeAnimatorController ? runtimeAnimatorController->FindParameter(name) : nullptr;
    return Lookup(bools_, name, p ? p->defaultBool : false);
}
void Animator::SetTrigger(std::string_view name) {
    // An unknown name makes an entry too, so a trigger set before the controller is bound is still
    // there afterwards.
    triggers_.insert_or_assign(std::string(name), true);
}
void Animator::ResetTrigger(std::string_view name) {
    triggers_.insert_or_assign(std::string(name), false);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(triggers_, name);
}

void Animator::InitParameters(bool overwrite) {
    if (!runtimeAnimatorController) return;
    // Without `overwrite` only missing names are filled in, and values set earlier stay. With it
    // everything starts from the defaults, and names the controller does not declare are dropped.
    if (overwrite) {
        ints_.clear();
        floats_.clear();
        bools_.clear();
        triggers_.clear();
    }
    for (const AnimatorParameter& p : runtimeAnimatorController->parameters) {
        switch (p.type) {
            case ParameterType::Int:
                ints_.try_emplace(p.name, p.defaultInt);
                break;
            case ParameterType::Float:
                floats_.try_emplace(p.name, p.defaultFloat);
                break;
            case ParameterType::Bool:
                bools_.try_emplace(p.name, p.defaultBool);
                break;
            case ParameterType::Trigger:
                triggers_.try_emplace(p.name, false);
                break;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // Every condition has to hold, and an empty list does. Triggers are only looked at here;
    // TryTransitions resets them once a transition is really taken.
    for (const AnimatorCondition& c : t.conditions) {
        switch (c.type) {
            case ParameterType::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
            case ParameterType::Bool:
                // Mode If wants true; any other mode wants false.
                if (GetBool(c.parameter) != (c.mode == ConditionMode::If)) return false;
                break;
            case ParameterType::Float: {
                const float v = GetFloat(c.parameter);
                // Any mode but Greater is treated as less-than. Both tests are strict, so a value
                // of 0.5 against a threshold of 0.5 passes neither, and the negated form makes NaN
                // fail both.
                if (c.mode == ConditionMode::Greater ? !(v > c.threshold) : !(v < c.threshold)) return false;
                break;
            }
            case ParameterType::Int: {
                const int v = GetInteger(c.parameter);
                const float th = c.threshold;
                // The threshold is a float, so the integer is compared as one.
                const bool ok = c.mode == ConditionMode::Equals      ? static_cast<float>(v) == th
                                : c.mode == ConditionMode::NotEquals ? static_cast<float>(v) != th
                                : c.mode == ConditionMode::Greater   ? static_cast<float>(v) > th
                                                                     : static_cast<float>(v) < th;
                if (!ok) return false;
                break;
            }
        }
    }
    return true;
}

// ---- states ------------------------------------------------------------------------------------------

bool Animator::EnsureBound() {
    const AnimatorController* c = runtimeAnimatorController;
    if (!c) {
        // Forgetting the controller means that assigning the same one again later counts as new
        // and starts its layers afresh.
        bound_ = nullptr;
        return false;
    }
    // A changed controller also restarts parameters and layers further down. A stale binding alone
    // is only made again, so play goes on where it was when an object in the hierarchy is
    // destroyed.
    if (c == bound_ && !bindingStale_) return true;
    const bool sameController = c == bound_;
    // Objects already bound keep the values they were found with, so Rebind still restores those.
    std::vector<PoseSlot> old = binding_.slots();
    binding_.Clear();
    clips_.assign(c->layers.size(), {});
    motions_.assign(c->layers.size(), {});
    const std::string owner = "Animator on '" + name() + "'";
    receivers_.Clear();
    for (std::size_t l = 0; l < c->layers.size(); ++l)
        for (const AnimatorState& s : c->layers[l].states) {
            // A state without a clip still gets an empty entry, which keeps clips_ and motions_ in
            // step with the state numbers.
            clips_[l].push_back(s.clip ? binding_.Bind(transform(), *s.clip, owner) : BoundClip{});
            motions_[l].emplace_back();
            for (const BlendMotion& m : s.motions) motions_[l].back().push_back(binding_.Bind(transform(), *m.clip, owner));
            // Step collects events from the state's own clip alone, so the blend motions need no
            // receivers.
            if (s.clip) receivers_.Bind(gameObject(), *s.clip, owner);
        }
    // Has to follow every Bind above, since it only reaches slots that exist by now.
    binding_.KeepInitial(old);
    BindIKBones(owner);
    bindingStale_ = false;
    bound_ = c;
    if (!sameController) {
        InitParameters(false);
        StartLayers();
    }
    return true;
}

void Animator::StartLayers() {
    // Fresh entries drop any running fade and all clocks.
    layers_.assign(bound_->layers.size(), LayerPlay{});
    for (std::size_t l = 0; l < layers_.size(); ++l) layers_[l].state = bound_->layers[l].defaultState;
    // Waiting events belong to the play that ends here.
    pending_.clear();
    // Makes the next Advance write a pose even when time is held.
    poseDirty_ = true;
    // A state asked for before the controller was bound starts now.
    if (!lastPlayed_.empty())
        for (std::size_t l = 0; l < bound_->layers.size(); ++l)
            if (int s = bound_->layers[l].FindState(lastPlayed_); s >= 0) {
                // Only the first layer that knows the name takes it, the same rule as in Play.
                layers_[l].state = s;
                break;
            }
}

// Callers pass a valid layer and state. The start is a fraction of the state's length, so 0.5 in a
// two-second state begins at 1 s.
void Animator::Enter(std::size_t layer, int state, float normalizedTime, float fade) {
    LayerPlay& lp = layers_[layer];
    const AnimatorState& s = bound_->layers[layer].states[static_cast<std::size_t>(state)];
    const double start = static_cast<double>(normalizedTime) * s.Length();
    // While fading, the old state stays current until Advance finishes the fade. A fade asked for
    // during another one replaces the incoming state, not the current one.
    if (fade > 0.0f && lp.state >= 0) {
        lp.next = state;
        lp.nextTime = start;
        lp.nextEntered = true;
        lp.fadeElapsed = 0.0f;
        lp.fadeDuration = fade;
    } else {
        lp.state = state;
        lp.time = start;
        // Step hands this flag to EventsBetween on the state's first step and then clears it.
        lp.entered = true;
        // A hard cut also ends a fade in progress.
        lp.next = -1;
    }
    poseDirty_ = true;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    // Kept before binding is tried: with no controller yet, StartLayers finds the name here once
    // one is bound.
    lastPlayed_ = stateName;
    if (!EnsureBound()) return;
    for (std::size_t l = 0; l < bound_->layers.size(); ++l)
        if (int s = bound_->layers[l].FindState(stateName); s >= 0) {
            Enter(l, s, normalizedTime, 0.0f);
            return;
        }
    Log::Warning("Animator on '" + name() + "': no state \"" + std::string(stateName) + "\" to play");
}

void Animator::CrossFade(std::string_view stateName, float seconds, float normalizedTime) {
    lastPlayed_ = stateName;
    if (!EnsureBound()) return;
    for (std::size_t l = 0; l < bound_->layers.size(); ++l)
        if (int s = bound_->layers[l].FindState(stateName); s >= 0) {
            // Negative seconds become 0, which Enter treats as a hard cut.
            Enter(l, s, normalizedTime, std::max(seconds, 0.0f));
            return;
        }
    Log::Warning("Animator on '" + name() + "': no state \"" + std::string(stateName) + "\" to play");
}

void Animator::Rebind() {
    if (!EnsureBound()) return;
    binding_.RestoreInitial();
    for (IKBone* b : {&head_, &spine_, &upperArm_, &forearm_, &hand_}) {
        // A bone turned by IK may have no curve and so no slot, in which case RestoreInitial
        // misses it; its own rest rotation is put back here.
        if (b->transform) b->transform->setLocalRotation(b->rest);
        b->applied = false;
    }
    // Values set by game code are lost here, unlike on a first bind.
    InitParameters(true);
    // StartLayers would jump to the last played state, so the name is hidden from it and the
    // layers begin in their defaults. It is put back for later bindings. The clear is needed
    // because a moved-from string has no specified content.
    const std::string keep = std::move(lastPlayed_);
    lastPlayed_.clear();
    StartLayers();
    lastPlayed_ = keep;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    static const std::string kNone;
    if (!bound_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return kNone;
    const LayerPlay& lp = layers_[static_cast<std::size_t>(layer)];
    // During a fade this is still the state being left; the incoming one is reported once the fade
    // ends.
    return bound_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(lp.state)].name;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    return bound_ && GetCurrentStateName(layer) == stateName;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    if (!bound_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0f;
    const LayerPlay& lp = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& s =
        bound_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(lp.state)];
    // The clock is not wrapped, so a two-second state that has run for 5 s gives 2.5: two full
    // loops and a half.
    return static_cast<float>(lp.time / s.Length());
}

bool Animator::IsInTransition(int layer) const {
    return bound_ && layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() &&
           layers_[static_cast<std::size_t>(layer)].next >= 0;
}

void Animator::TryTransitions(std::size_t l) {
    LayerPlay& lp = layers_[l];
    // A fade runs to its end before the next transition is tried.
    if (lp.next >= 0) return;
    const AnimatorLayer& layer = bound_->layers[l];
    const AnimatorState& current = layer.states[static_cast<std::size_t>(lp.state)];
    // List order is priority: the first transition that passes every test is taken, at most one
    // per layer in a call.
    for (const AnimatorTransition& t : layer.transitions) {
        // A negative `from` means the transition may start in any state.
        if (t.from >= 0 && t.from != lp.state) continue;
        // Without this test, a transition from any state would restart its own target on each try
        // for as long as its conditions hold.
        if (t.from < 0 && t.to == lp.state && !t.canTransitionToSelf) continue;
        // Exit time is a fraction of the state: 0.75 of a two-second state opens at 1.5 s and
        // stays open in later loops, since the clock does not wrap. The small term absorbs
        // rounding at the boundary.
        if (t.exitTime && lp.time / current.Length() + 1e-6 < *t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Reset only for the transition taken, so rejected ones use nothing up. Layers are tried
        // in order, so a trigger used by a lower layer is already off for those above.
        for (const AnimatorCondition& c : t.conditions)
            if (c.type == ParameterType::Trigger) ResetTrigger(c.parameter);
        Enter(l, t.to, t.offset, t.duration);
        return;
    }
}

namespace {
// A clip of no length counts as one second, which keeps the division in Step away from zero.
float MotionLength(const BlendMotion& m) { return m.clip->length > 0.0f ? m.clip->length : 1.0f; }
}  // namespace

// The clock and flag come by reference, so the same code moves either the current or the incoming
// state.
void Animator::Step(std::size_t layer, int state, double& time, bool& entered, double dt) {
    const AnimatorState& s = bound_->layers[layer].states[static_cast<std::size_t>(state)];
    const double before = time;
    double rate = s.speed;
    if (!s.motions.empty()) {
        // Time runs in the first motion's seconds, as fast as the mixed length lets it.
        const AnimatorState::BlendPoint p = s.BlendAt(GetFloat(s.blendParameter));
        const float mixed = MotionLength(s.motions[p.a]) +
                            (MotionLength(s.motions[p.b]) - MotionLength(s.motions[p.a])) * p.weight;
        // With motions of 1 s and 2 s at weight 0.5 the mixed length is 1.5 s. If the state's
        // length is 1 s, the rate becomes 1 / 1.5, so one cycle takes 1.5 s of real time.
        rate *= static_cast<double>(s.Length()) / mixed;
    }
    time += dt * rate;
    // Events are only queued here; nothing is called until FireEvents.
    if (s.clip) s.clip->EventsBetween(before, time, entered, s.wrap, pending_);
    entered = false;
}

void Animator::SampleState(std::size_t l, int state, double time, Pose& out) {
    const AnimatorState& s = bound_->layers[l].states[static_cast<std::size_t>(state)];
    out.Reset(binding_.size());
    const BoundClip& bc = clips_[l][static_cast<std::size_t>(state)];
    if (s.motions.empty()) {
        // A state with neither clip nor motions leaves the pose unset, so upper layers let the
        // ones below show through.
        if (bc.clip) binding_.Sample(bc, bc.clip->LocalTime(time, s.wrap), out);
        return;
    }
    const AnimatorState::BlendPoint p = s.BlendAt(GetFloat(s.blendParameter));
    // Motions of different lengths are read at the same fraction of their cycle: a share of 0.25
    // reads a 1 s motion at 0.25 s and a 2 s motion at 0.5 s, which keeps their phases together.
    const float share = bc.clip->LocalTime(time, s.wrap) / s.Length();
    const auto& motions = motions_[l][static_cast<std::size_t>(state)];
    binding_.Sample(motions[p.a], share * MotionLength(s.motions[p.a]), out);
    // The first motion alone is the answer at this end of the blend.
    if (p.b == p.a || p.weight <= 0.0f) return;
    // This needs a buffer of its own, because `out` may be scratch_ when the incoming state of a
    // fade is sampled.
    motionPose_.Reset(binding_.size());
    binding_.Sample(motions[p.b], share * MotionLength(s.motions[p.b]), motionPose_);
    binding_.Blend(out, motionPose_, p.weight);
}

void Animator::Sample(std::size_t l, Pose& out) {
    const AnimatorLayer& layer = bound_->layers[l];
    const LayerPlay& lp = layers_[l];
    const AnimatorState& s = layer.states[static_cast<std::size_t>(lp.state)];
    SampleState(l, lp.state, lp.time, out);
    // Only the first layer puts unanimated properties back; the ones above add to it.
    if (l == 0 && s.writeDefaults) binding_.FillInitial(out);
    if (lp.next < 0) return;
    const AnimatorState& n = layer.states[static_cast<std::size_t>(lp.next)];
    SampleState(l, lp.next, lp.nextTime, scratch_);
    // Filled before blending, so a property only the outgoing state animates fades back to its
    // initial value instead of holding still.
    if (l == 0 && n.writeDefaults) binding_.FillInitial(scratch_);
    // With 0.1 s gone of a 0.4 s fade the weight is 0.25; a fade without duration counts as
    // complete.
    binding_.Blend(out, scratch_, lp.fadeDuration > 0.0f ? lp.fadeElapsed / lp.fadeDuration : 1.0f);
}

void Animator::Advance(float dt) {
    if (!EnsureBound()) return;
    const double step = static_cast<double>(dt) * speed;
    // Held time normally does nothing, but a Play, fade or new binding made during a pause still
    // gets its pose written once.
    if (dt <= 0.0f && !poseDirty_) return;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        // Transitions come before the clocks, so a state entered now already moves by this step.
        if (dt > 0.0f) TryTransitions(l);
        LayerPlay& lp = layers_[l];
        Step(l, lp.state, lp.time, lp.entered, step);
        if (lp.next >= 0) {
            Step(l, lp.next, lp.nextTime, lp.nextEntered, step);
            // A negative speed runs clips backwards, yet the fade still has to move towards its
            // end.
            lp.fadeElapsed += static_cast<float>(std::abs(step));
            if (lp.fadeElapsed >= lp.fadeDuration) {
                lp.state = lp.next;
                // The incoming clock carries on as the current one, so the motion does not jump
                // when the fade ends.
                lp.time = lp.nextTime;
                lp.entered = lp.nextEntered;
                lp.next = -1;
            }
        }
    }
    Sample(0, pose_);
    for (std::size_t l = 1; l < layers_.size(); ++l) {
        Sample(l, layerPose_);
        // An upper layer changes only the slots its states set; at weight 1 it replaces them.
        binding_.Blend(pose_, layerPose_, bound_->layers[l].weight);
    }
    binding_.Apply(pose_);
    // IK comes last because Apply would overwrite bones that also have rotation curves.
    ApplyIK();
    poseDirty_ = false;
}

// ---- events ------------------------------------------------------------------------------------------

namespace {
// Calls `fn(info, op)` for each class of a behaviour on `object` that has `function`, in component order.
template <class F>
void EachReceiverClass(const GameObject& object, const std::string& function, F&& fn) {
    for (const auto& c : object.components()) {
        // Destroyed components may still be listed, and only behaviours can receive events.
        if (c->IsDestroyed() || !dynamic_cast<const Behaviour*>(c.get())) continue;
        const ClassInfo* info = c->classInfo();
        if (!info) continue;
        if (const OperationFn* op = info->FindOperation(function)) fn(info, op);
    }
}

std::string EventPlace(const AnimationClip& clip, const AnimationEvent& e) {
    char at[32];
    std::snprintf(at, sizeof at, "%g", e.time);
    return "clip \"" + clip.name + "\": event \"" + e.function + "\" at " + at + " s";
}
}  // namespace

void AnimationEventReceivers::Resolve(const GameObject& object, const AnimationClip& clip) {
    for (const AnimationEvent& e : clip.events) {
        bool any = false;
        EachReceiverClass(object, e.function, [&](const ClassInfo* info, const OperationFn* op) {
            for (const Target& t : targets_)
                if (t.event == &e && t.info == info) return;  // two components of one class
            targets_.push_back({&e, info, op});
            any = true;
        });
        // One warning per function name, however many events call it.
        if (!any && std::find(reported_.begin(), reported_.end(), e.function) == reported_.end()) {
            reported_.push_back(e.function);
            Log::Warning(sender_ + ": " + EventPlace(clip, e) + ": no component has the operation \"" +
                         e.function + "\" that the animation event calls");
        }
    }
}

void AnimationEventReceivers::Bind(const GameObject& object, const AnimationClip& clip,
                                   const std::string& sender) {
    sender_ = sender;
    // Several states may use one clip; its events are resolved once.
    if (std::find(clips_.begin(), clips_.end(), &clip) != clips_.end()) return;
    clips_.push_back(&clip);
    // Send compares this count to notice that components came or went.
    componentCount_ = object.components().size();
    Resolve(object, clip);
    // Send finds an event by binary search, so targets are ordered by event address; std::less
    // gives unrelated pointers a total order. The stable sort keeps the order in which receivers
    // were found for each event.
    std::stable_sort(targets_.begin(), targets_.end(),
                     [](const Target& a, const Target& b) { return std::less<>()(a.event, b.event); });
}

void AnimationEventReceivers::Clear() {
    // The list of reported names stays, so binding again does not repeat the warnings.
    targets_.clear();
    clips_.clear();
}

void AnimationEventReceivers::Send(GameObject& object, const std::vector<const AnimationEvent*>& events,
                                   const Behaviour& sender, const std::shared_ptr<bool>& alive) {
    // `alive` first: once it is false the sender (and this table, which it owns) is gone.
    auto keepGoing = [&] { return *alive && sender.isActiveAndEnabled(); };
    if (object.components().size() != componentCount_) {
        // A component came or went: find the receivers again for every clip bound so far.
        std::vector<const AnimationClip*> clips;
        // Emptying clips_ matters: Bind returns early for a clip it still finds there.
        clips.swap(clips_);
        targets_.clear();
        for (const AnimationClip* c : clips) Bind(object, *c, sender_);
    }
    auto byEvent = [](const Target& t, const AnimationEvent* e) { return std::less<>()(t.event, e); };
    // By index throughout: an operation may bind the sender again (a new controller), which rebuilds
    // the table under this loop.
    for (const AnimationEvent* e : events) {
        const auto first = static_cast<std::size_t>(
            std::lower_bound(targets_.begin(), targets_.end(), e, byEvent) - targets_.begin());
        if (first == targets_.size() || targets_[first].event != e) continue;  // told when the clip bound
        // Events may add components; those wait for the next event.
        const std::size_t count = object.components().size();
        // The starting count leaves out components added by this event, and the live size guards
        // against ones removed by it.
        for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
            Component* c = object.components()[i].get();
            if (c->IsDestroyed()) continue;
            const ClassInfo* info = c->classInfo();
            for (std::size_t t = first; t < targets_.size() && targets_[t].event == e; ++t)
                if (targets_[t].info == info) {
                    (*targets_[t].op)(*c, e->arg);
                    // A sender that was disabled by the call also stops here, and the rest of the
                    // list is dropped.
                    if (!keepGoing()) return;
                    break;
                }
        }
    }
}

std::string UnreceivedEvent(const GameObject& object, const AnimationClip& clip) {
    // Reports the first event without a receiver; an empty string means each one has a receiver.
    for (const AnimationEvent& e : clip.events) {
        bool any = false;
        EachReceiverClass(object, e.function, [&](const ClassInfo*, const OperationFn*) { any = true; });
        if (!any) return EventPlace(clip, e) + ": no component of \"" + object.name() + "\" has the operation";
    }
    return {};
}

std::string Animator::CheckEventReceivers() const {
    // Reads the controller directly, so it works without a binding and changes nothing.
    const AnimatorController* c = runtimeAnimatorController;
    if (!c) return {};
    for (const AnimatorLayer& l : c->layers)
        for (const AnimatorState& s : l.states)
            if (s.clip)
                if (std::string err = UnreceivedEvent(gameObject(), *s.clip); !err.empty())
                    return "controller \"" + c->name + "\" state \"" + s.name + "\" " + err;
    return {};
}

void Animator::FireEvents() {
    if (pending_.empty()) return;
    // Events may make the animator advance again, or destroy it: fire from a list of their own, whose
    // storage goes back for the next frame while the animator lives.
    std::vector<const AnimationEvent*> events(std::move(firing_));
    // pending_ is left with the empty list, so events queued while these are being sent wait for a
    // later call.
    events.swap(pending_);
    // This copy keeps the flag readable after the animator itself has been destroyed.
    std::shared_ptr<bool> alive = alive_;
    receivers_.Send(gameObject(), events, *this, alive);
    if (*alive) {
        events.clear();
        firing_ = std::move(events);
    }
}

// ---- the world ---------------------------------------------------------------------------------------

void Animator::Attach() {
    // The system may be made on the spot, when the world has none.
    if (!system_) AnimationSystem::For(world()).Add(*this);
}
void Animator::Detach() {
    // Remove clears system_, so the repeated calls from OnDisable, OnDestroy and the destructor do
    // no harm.
    if (system_) system_->Remove(*this);
    // An animator that is disabled and enabled again must not send events left from before.
    pending_.clear();
}
void Animator::OnEnable() {
    Attach();
}
void Animator::OnDisable() {
    Detach();
}
void Animator::OnDestroy() {
    Detach();
}

// Registers settings only; parameter values and play state are not among the fields.
NOCHE_REGISTER(Animator, engine::Field("runtimeAnimatorController", &Animator::runtimeAnimatorController),
               engine::Field("speed", &Animator::speed), engine::Field("lookAtBone", &Animator::lookAtBone),
               engine::Field("spineBone", &Animator::spineBone),
               engine::Field("rightHandBone", &Animator::rightHandBone),
               engine::Check(&Animator::CheckEventReceivers))

}  // namespace engine
