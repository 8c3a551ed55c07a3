#pragma once
// A trigger volume that, when the teddy bear itself is brought into it, shows the ghost girl handing
// over a key.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class KessalyAppears : public engine::Behaviour {
    NOCHE_COMPONENT(KessalyAppears)
public:
    engine::GameObject* teddy = nullptr;
    engine::GameObject* kessalyGiveKey = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
