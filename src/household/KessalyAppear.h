#pragma once
// A trigger volume that shows the ghost girl, and the sound that comes with her, as the player walks in.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class KessalyAppear : public engine::Behaviour {
    NOCHE_COMPONENT(KessalyAppear)
public:
    engine::GameObject* kessaly = nullptr;
    engine::GameObject* soundOn = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
