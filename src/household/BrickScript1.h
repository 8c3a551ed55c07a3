#pragma once
// Bricks that stun what walks into them: the listed animation, agent and components stop for
// `disableDuration` seconds and start again. The two members differ in what they answer to and what they
// switch.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace noche {

class Aturdimiento : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* navMeshAgent = nullptr;
    bool isDisabled = false;
    float disableDuration = 30.0f;
    float disableTimer = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

protected:
    virtual bool Aturde(const engine::Collider& other) const = 0;
    virtual void Switch(bool on);
};

// Stops whatever walks on the navigation mesh, and two components of the scene's choice with it.
class BrickScript1 : public Aturdimiento {
    NOCHE_COMPONENT(BrickScript1)
public:
    engine::Behaviour* scriptToDisable1 = nullptr;
    engine::Behaviour* scriptToDisable2 = nullptr;

protected:
    bool Aturde(const engine::Collider& other) const override;
    void Switch(bool on) override;
};

// For the old woman (the pursuer, tagged "Psicopata"): only her animation and agent stop.
class Demo1 : public Aturdimiento {
    NOCHE_COMPONENT(Demo1)
protected:
    bool Aturde(const engine::Collider& other) const override;
};

}  // namespace noche
