#pragma once
// The household enemies' chase brain: wander between waypoints while the player is far, run at them when
// near, attack at arm's length. The grandfather, the mother, the armed man and the generic enemy run the
// same brain and differ only in the tag their ragdoll bodies carry and the distance they attack from, so
// the family lives here together: each member is a registered name over ChaseBrain.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Eventos.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace engine

namespace noche {

class ChaseBrain : public engine::Behaviour {
    NOCHE_COMPONENT(ChaseBrain)
public:
    // Past this the brain wanders to its waypoint; within kChase (and beyond kNear) it runs at the target.
    // The two bands overlap between 7 and 8 m, where the chase is set last and wins.
    static constexpr float kWander = 7.0f;
    static constexpr float kChase = 8.0f;
    static constexpr float kNear = 1.5f;

    engine::Transform* target = nullptr;
    std::vector<engine::Transform*> targets;
    int i = 0;
    float distance = 0.0f;
    int healthPoints = 2;

    // What sets one member apart from another.
    virtual const char* bodyTag() const = 0;
    virtual float attackDistance() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Run();
    void Attack();
    void Idle();
    void Death();
    void TargetUpdate();

    bool dead() const { return dead_; }
    EstadoEnemigo state() const { return state_; }
    engine::NavMeshAgent* navAgent() const { return agent; }
    const std::vector<engine::Rigidbody*>& bodies() const { return rigidbodies; }

protected:
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::Rigidbody*> rigidbodies;

private:
    void Animate(bool idle, bool run, bool attack);
    bool Arrived() const;
    // The state is told once it settles: within a frame the wander and chase bands may both apply.
    void SetState(EstadoEnemigo s);
    void Announce();

    EstadoEnemigo state_ = EstadoEnemigo::Idle;
    EstadoEnemigo told_ = EstadoEnemigo::Idle;
    bool announced_ = false;  // told_ has been told since the brain last came on
    bool inFrame_ = false;
    bool dead_ = false;
};

class GrandpaAI final : public ChaseBrain {
    NOCHE_COMPONENT(GrandpaAI)
public:
    const char* bodyTag() const override { return "GrandpaAI"; }
    // Only at exactly no distance: the hunt behaviours around him switch his attack.
    float attackDistance() const override { return 0.0f; }
};

class GrandpaEnemyAI final : public ChaseBrain {
    NOCHE_COMPONENT(GrandpaEnemyAI)
public:
    const char* bodyTag() const override { return "Enemy"; }
    float attackDistance() const override { return 1.3f; }
};

class Tobrik17AI final : public ChaseBrain {
    NOCHE_COMPONENT(Tobrik17AI)
public:
    const char* bodyTag() const override { return "Tobrik17AI"; }
    float attackDistance() const override { return 0.0f; }
};

class KessalyMomAI final : public ChaseBrain {
    NOCHE_COMPONENT(KessalyMomAI)
public:
    const char* bodyTag() const override { return "KessalyMomAI"; }
    float attackDistance() const override { return 0.0f; }
};

class Enemy final : public ChaseBrain {
    NOCHE_COMPONENT(Enemy)
public:
    const char* bodyTag() const override { return "Enemy"; }
    float attackDistance() const override { return 1.39f; }
};

}  // namespace noche
