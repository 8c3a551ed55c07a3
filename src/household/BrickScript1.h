#pragma once
// A brick that stuns whatever walks on the navigation mesh into it: the listed animation, agent and two
// components stop for `disableDuration` seconds.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace noche {

class BrickScript1 : public engine::Behaviour {
    NOCHE_COMPONENT(BrickScript1)
public:
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* navMeshAgent = nullptr;
    engine::Behaviour* scriptToDisable1 = nullptr;
    engine::Behaviour* scriptToDisable2 = nullptr;
    bool isDisabled = false;
    float disableDuration = 30.0f;
    float disableTimer = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

private:
    void Switch(bool on);
};

}  // namespace noche
