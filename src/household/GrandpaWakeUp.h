#pragma once
// The player stepping by the bed wakes the grandfather: the sleeping body goes, the hostile one comes,
// and his hunt music starts.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

class GrandpaWakeUp : public engine::Behaviour {
    NOCHE_COMPONENT(GrandpaWakeUp)
public:
    engine::GameObject* jugador = nullptr;
    engine::GameObject* grandpaEnemy = nullptr;
    engine::GameObject* grandpaInBed = nullptr;
    engine::AudioSource* grandpaHuntMusic = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

// Which of the grandfather's two bodies is in the house: the hostile one (awake) or the sleeping one.
void WakeGrandpa(engine::GameObject* grandpaEnemy, engine::GameObject* grandpaInBed, bool awake);

}  // namespace noche
