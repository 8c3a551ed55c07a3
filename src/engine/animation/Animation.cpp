/*
 * Plays one clip at a time on an object's hierarchy. Play and CrossFade choose the clip and rewind
 * it; Advance then moves the time, samples the clip into pose_, mixes that over a frozen pose
 * while a fade lasts, and applies the result through binding_. Events crossed in Advance only
 * collect in pending_, and FireEvents sends them later, so receivers run outside the sampling.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Copies the settings alone: playback, bindings and alive_ start fresh, because they belong to the
// original's own hierarchy and lifetime.
Animation::Animation(const Animation& o)
    : Behaviour(o), clip(o.clip), clips(o.clips), playAutomatically(o.playAutomatically) {}

Animation::~Animation() {
    *alive_ = false;
    if (system_) system_->Remove(*this);
}

const AnimationClip* Animation::Find(std::string_view clipName) const {
    if (clipName.empty()) return clip;
    if (clip && clip->name == clipName) return clip;
    for (const AnimationClip* c : clips)
        if (c && c->name == clipName) return c;
    return nullptr;
}

// Binds a clip on first use and finds it by address afterwards. The reference points into bound_,
// so binding another clip can invalidate it.
const BoundClip& Animation::Bound(const AnimationClip& c) {
    for (const BoundClip& b : bound_)
        if (b.clip == &c) return b;
    const std::string owner = "Animation on '" + name() + "'";
    bound_.push_back(binding_.Bind(transform(), c, owner));
    receivers_.Bind(gameObject(), c, owner);
    return bound_.back();
}

bool Animation::Play(std::string_view clipName) {
    const AnimationClip* c = Find(clipName);
    if (!c) {
        Log::Warning("Animation on '" + name() + "': no clip \"" + std::string(clipName) + "\" to play");
        return false;
    }
    Bound(*c);
    playing_ = last_ = c;
    time_ = 0.0;
    entered_ = true;
    fadeLength_ = 0.0f;
    // Lets the next Advance apply the first pose even when dt is 0.
    poseDirty_ = true;
    return true;
}

bool Animation::CrossFade(std::string_view clipName, float fadeLength) {
    const AnimationClip* c = Find(clipName);
    if (!c) {
        Log::Warning("Animation on '" + name() + "': no clip \"" + std::string(clipName) + "\" to play");
        return false;
    }
    // The fade starts from the pose shown now.
    from_ = pose_;
    // Play must come before the lines below: it may bind a new clip and enlarge binding_, which
    // from_ is then resized to match, and it zeroes fadeLength_. Slots added here are marked
    // unset.
    Play(clipName);
    from_.values.resize(binding_.size(), glm::vec4(0.0f));
    from_.set.resize(binding_.size(), 0);
    fadeLength_ = std::max(fadeLength, 0.0f);
    fadeElapsed_ = 0.0f;
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
    pending_.clear();
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && (playing_->name == clipName || (clipName.empty() && playing_ == clip));
}

void Animation::Advance(float dt) {
    if (!playing_ || (dt <= 0.0f && !poseDirty_)) return;
    const double before = time_;
    time_ += dt;
    const AnimationClip& c = *playing_;
    c.EventsBetween(before, time_, entered_, c.wrap, pending_);
    entered_ = false;
    pose_.Reset(binding_.size());
    binding_.Sample(Bound(c), c.LocalTime(time_, c.wrap), pose_);
    if (fadeLength_ > 0.0f) {
        fadeElapsed_ += dt;
        const float w = std::min(fadeElapsed_ / fadeLength_, 1.0f);
        Pose blended = from_;
        binding_.Blend(blended, pose_, w);
        pose_ = std::move(blended);
        if (w >= 1.0f) fadeLength_ = 0.0f;
    }
    binding_.Apply(pose_);
    poseDirty_ = false;
    // Only playing_ is cleared, so time_, pose_ and the events just collected remain.
    if (c.wrap == WrapMode::Clamp && time_ >= c.length) playing_ = nullptr;
}

void Animation::FireEvents() {
    if (pending_.empty()) return;
    // Taking the list out of the member first lets a receiver call Stop or destroy this component
    // while the events are being sent. The local copy of alive_ outlives the component and tells
    // whether firing_ may still be touched; handing the vector back reuses its memory.
    std::vector<const AnimationEvent*> events(std::move(firing_));
    events.swap(pending_);
    std::shared_ptr<bool> alive = alive_;
    receivers_.Send(gameObject(), events, *this, alive);
    if (*alive) {
        events.clear();
        firing_ = std::move(events);
    }
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::OnEnable() {
    if (!system_) AnimationSystem::For(world()).Add(*this);
}
void Animation::OnDisable() {
    if (system_) system_->Remove(*this);
    pending_.clear();
}
void Animation::OnDestroy() {
    OnDisable();
}

NOCHE_REGISTER(Animation, engine::Field("clip", &Animation::clip), engine::Field("clips", &Animation::clips),
               engine::Field("playAutomatically", &Animation::playAutomatically),
               engine::Operation("Play", &Animation::PlayNamed), engine::Operation("Stop", &Animation::Stop),
               engine::Check(&Animation::CheckEventReceivers))

std::string Animation::CheckEventReceivers() const {
    for (const AnimationClip* c : clips)
        if (c)
            if (std::string err = UnreceivedEvent(gameObject(), *c); !err.empty()) return err;
    if (clip) return UnreceivedEvent(gameObject(), *clip);
    return {};
}

}  // namespace engine
