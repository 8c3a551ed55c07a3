#include "household/ChaseBrain.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace noche {

namespace {
// Vector equality as the agent's path end is compared: a hundredth of a millimetre.
constexpr float kArrival = 1e-5f;
}  // namespace

void ChaseBrain::Awake() {
    // Every bone, on or not: while the body comes alive its children may not be on yet.
    rigidbodies = gameObject().GetComponentsInChildren<engine::Rigidbody>(true);
    // The ragdoll lies still under the animation until the brain dies.
    for (engine::Rigidbody* rb : rigidbodies) {
        rb->setIsKinematic(true);
        rb->gameObject().setTag(bodyTag());
    }
    agent = GetComponent<engine::NavMeshAgent>();
    animator = GetComponent<engine::Animator>();
}

void ChaseBrain::OnEnable() {
    // Whatever it was doing before it was switched off, the next frame says it afresh.
    announced_ = false;
}

void ChaseBrain::OnDisable() {
    // Switched off on a standing body (a brick, a trap): knocked out until someone switches it on again.
    // A body taken out of the scene (the grandfather going back to bed) is not.
    if (dead_ || !gameObject().activeInHierarchy()) return;
    state_ = EstadoEnemigo::KnockedOut;
    Announce();
}

void ChaseBrain::Update() {
    if (healthPoints <= 0) Death();
    // Dead, it stays down: running the rest of the frame would switch the agent on again under the ragdoll.
    if (dead_ || !target) return;
    inFrame_ = true;
    // A player hiding (their object switched off, under a bed) is nowhere it can sense: it wanders.
    distance = target->gameObject().activeInHierarchy() ? glm::distance(transform().position(), target->position())
                                                         : std::numeric_limits<float>::infinity();
    if (Arrived()) TargetUpdate();
    if (distance > kWander) {
        Run();
        SetState(EstadoEnemigo::Wander);
        // With no waypoint to go to it keeps whatever it was walking to.
        if (i >= 0 && i < static_cast<int>(targets.size()) && targets[i] && agent)
            agent->SetDestination(targets[i]->position());
    }
    if (distance > kNear && distance <= kChase) {
        Run();
        if (agent) agent->SetDestination(target->position());
    }
    if (distance <= attackDistance()) Attack();
    inFrame_ = false;
    Announce();
}

void ChaseBrain::Run() {
    if (agent) agent->setEnabled(true);
    Animate(false, true, false);
    SetState(EstadoEnemigo::Run);
}

void ChaseBrain::Attack() {
    if (agent) agent->setEnabled(false);
    Animate(false, false, true);
    SetState(EstadoEnemigo::Attack);
}

void ChaseBrain::Idle() {
    if (agent) agent->setEnabled(false);
    Animate(true, false, false);
    SetState(EstadoEnemigo::Idle);
}

void ChaseBrain::Death() {
    if (dead_) return;
    dead_ = true;
    if (animator) animator->setEnabled(false);
    if (agent) agent->setEnabled(false);
    for (engine::Rigidbody* rb : rigidbodies)
        if (!rb->IsDestroyed()) rb->setIsKinematic(false);
    state_ = EstadoEnemigo::Dead;
    Announce();
    setEnabled(false);
}

void ChaseBrain::TargetUpdate() {
    // An empty list draws 0, which the wander step then leaves alone.
    i = world().random().Range(0, static_cast<int>(targets.size()));
}

void ChaseBrain::Animate(bool idle, bool run, bool attack) {
    if (!animator) return;
    animator->SetBool("Idle", idle);
    animator->SetBool("Run", run);
    animator->SetBool("Attack", attack);
}

bool ChaseBrain::Arrived() const {
    if (!agent || !agent->isActiveAndEnabled() || !agent->hasPath() || agent->pathPending()) return false;
    const glm::vec3 d = agent->nextPosition() - agent->destination();
    return glm::dot(d, d) <= kArrival * kArrival;
}

void ChaseBrain::SetState(EstadoEnemigo s) {
    state_ = s;
    if (!inFrame_) Announce();
}

void ChaseBrain::Announce() {
    if (announced_ && told_ == state_) return;
    announced_ = true;
    told_ = state_;
    world().events().Emit(EstadoDelEnemigo{gameObject().name(), state_});
}

NOCHE_REGISTER(ChaseBrain, engine::Field("target", &ChaseBrain::target),
               engine::Field("targets", &ChaseBrain::targets), engine::Field("i", &ChaseBrain::i),
               engine::Field("distance", &ChaseBrain::distance),
               engine::Field("healthPoints", &ChaseBrain::healthPoints),
               engine::Operation("Run", &ChaseBrain::Run), engine::Operation("Attack", &ChaseBrain::Attack),
               engine::Operation("Idle", &ChaseBrain::Idle), engine::Operation("Death", &ChaseBrain::Death),
               engine::Operation("TargetUpdate", &ChaseBrain::TargetUpdate))
NOCHE_REGISTER(GrandpaAI, engine::Inherit(ChaseBrain::StaticClassInfo()))
NOCHE_REGISTER(GrandpaEnemyAI, engine::Inherit(ChaseBrain::StaticClassInfo()))
NOCHE_REGISTER(Tobrik17AI, engine::Inherit(ChaseBrain::StaticClassInfo()))
NOCHE_REGISTER(KessalyMomAI, engine::Inherit(ChaseBrain::StaticClassInfo()))
NOCHE_REGISTER(Enemy, engine::Inherit(ChaseBrain::StaticClassInfo()))

}  // namespace noche
