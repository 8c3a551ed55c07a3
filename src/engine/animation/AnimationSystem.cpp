#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world, MadeForWorld) : world_(world), madeForWorld_(true) {
    world_.AddSubsystem(this);
}

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    if (auto* made = world_.GetSubsystem<AnimationSystem>(); made && made->madeForWorld_) {
        for (Animator* a : made->animators_)
            if (a) {
                a->system_ = this;
                animators_.push_back(a);
            }
        for (Animation* a : made->animations_)
            if (a) {
                a->system_ = this;
                animations_.push_back(a);
            }
        made->animators_.clear();
        made->animations_.clear();
        delete made;
    }
    world_.AddSubsystem(this);
    // Players left without a system when an earlier one went.
    for (Animator* a : world_.FindObjectsOfType<Animator>())
        if (!a->system_ && a->isActiveAndEnabled()) Add(*a);
    for (Animation* a : world_.FindObjectsOfType<Animation>())
        if (!a->system_ && a->isActiveAndEnabled()) Add(*a);
}

AnimationSystem::~AnimationSystem() {
    world_.RemoveSubsystem(this);
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
    for (Animation* a : animations_)
        if (a) a->system_ = nullptr;
}

AnimationSystem& AnimationSystem::For(World& world) {
    if (auto* s = world.GetSubsystem<AnimationSystem>()) return *s;
    // Owned by its players: it deletes itself when the last one leaves (RetireIfIdle).
    return *new AnimationSystem(world, MadeForWorld{});
}

std::size_t AnimationSystem::playerCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }) +
        std::count_if(animations_.begin(), animations_.end(), [](auto* a) { return a; }));
}

void AnimationSystem::Add(Animator& a) {
    if (a.system_ == this) return;
    a.system_ = this;
    animators_.push_back(&a);
}

void AnimationSystem::Add(Animation& a) {
    if (a.system_ == this) return;
    a.system_ = this;
    animations_.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
    if (a.system_ != this) return;
    a.system_ = nullptr;
    std::replace(animators_.begin(), animators_.end(), &a, static_cast<Animator*>(nullptr));
    if (!animating_) Compact();
    RetireIfIdle();
}

void AnimationSystem::Remove(Animation& a) {
    if (a.system_ != this) return;
    a.system_ = nullptr;
    std::replace(animations_.begin(), animations_.end(), &a, static_cast<Animation*>(nullptr));
    if (!animating_) Compact();
    RetireIfIdle();
}

void AnimationSystem::Compact() {
    std::erase(animators_, nullptr);
    std::erase(animations_, nullptr);
}

void AnimationSystem::RetireIfIdle() {
    // While the frame runs this system, a player leaving (a scene load from an event) leaves it idle; the
    // next player to come alive uses it again.
    if (madeForWorld_ && !animating_ && animators_.empty() && animations_.empty()) delete this;
}

void AnimationSystem::Animate(World& world) {
    const float dt = world.time().deltaTime();
    animating_ = true;
    // Players that come alive during the frame wait for the next one.
    const std::size_t nAnimators = animators_.size(), nAnimations = animations_.size();
    for (std::size_t i = 0; i < nAnimators; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    for (std::size_t i = 0; i < nAnimations; ++i)
        if (Animation* a = animations_[i]) a->Advance(dt);
    // Events last, once every pose of the frame is in place.
    for (std::size_t i = 0; i < nAnimators && i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->FireEvents();
    for (std::size_t i = 0; i < nAnimations && i < animations_.size(); ++i)
        if (Animation* a = animations_[i]) a->FireEvents();
    animating_ = false;
    Compact();
}

void AnimationSystem::OnObjectDestroyed(GameObject& object) {
    // Bindings into a hierarchy that loses an object are made again before the next pose.
    for (Animator* a : animators_)
        if (a && (&a->gameObject() == &object || object.transform().IsChildOf(a->transform())))
            a->bindingStale_ = true;
    for (Animation* a : animations_)
        if (a && object.transform().IsChildOf(a->transform())) {
            a->binding_.Clear();
            a->bound_.clear();
        }
}

}  // namespace engine
