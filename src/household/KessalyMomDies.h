#pragma once
// A brick thrown at the mother knocks her out for 30 s: her brain and her animation stop, then come back.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace noche {

class ChaseBrain;

class KessalyMomDies : public engine::Behaviour {
    NOCHE_COMPONENT(KessalyMomDies)
public:
    static constexpr float kKnockOut = 30.0f;

    engine::GameObject* brick = nullptr;
    engine::GameObject* kessalyMomTest3 = nullptr;
    // Her brain: whichever of the family she runs, found on her at the first frame unless the scene says.
    ChaseBrain* enemyScript = nullptr;
    engine::Animator* animator = nullptr;
    bool isTriggered = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void WakeUp();
};

}  // namespace noche
