#pragma once
// A brick for the old woman (the pursuer, tagged "Psicopata"): her animation and agent stop for
// `disableDuration` seconds.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace noche {

class Demo1 : public engine::Behaviour {
    NOCHE_COMPONENT(Demo1)
public:
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* navMeshAgent = nullptr;
    bool isDisabled = false;
    float disableDuration = 30.0f;
    float disableTimer = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

private:
    void Switch(bool on);
};

}  // namespace noche
