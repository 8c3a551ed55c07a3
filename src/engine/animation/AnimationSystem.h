#pragma once
// Advances the world's animators and legacy clip players once a frame, after the routines and before
// LateUpdate, by scaled frame time (a time scale of 0 holds them), then sends the events they passed.
//
//   engine::World world;
//   engine::AnimationSystem animation(world);   // joins the world; leaves it when destroyed
//
// A world without one gets one the moment its first animator or clip player comes alive; that one
// leaves with the last of them.

#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public Subsystem {
public:
    // Takes over the players of a system the world made for itself.
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The world's system, made for it when it has none.
    static AnimationSystem& For(World& world);

    World& world() const { return world_; }
    // Players advanced each frame, in the order they came alive.
    std::size_t playerCount() const;

    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(Animation& a);
    void Remove(Animation& a);

    void Animate(World&) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    struct MadeForWorld {};
    AnimationSystem(World& world, MadeForWorld);
    void Compact();
    // A system the world made for itself goes once no player is left, unless a frame is running it.
    void RetireIfIdle();

    World& world_;
    bool madeForWorld_ = false;
    bool animating_ = false;
    std::vector<Animator*> animators_;  // null where one left during a frame
    std::vector<Animation*> animations_;
};

}  // namespace engine
