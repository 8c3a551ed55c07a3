#pragma once
// Makes the teddy bear untouchable from the first frame: its box and sphere colliders go off.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace noche {

class TeddyDisapear : public engine::Behaviour {
    NOCHE_COMPONENT(TeddyDisapear)
public:
    engine::GameObject* teddyObject = nullptr;

    void Start() override;
};

}  // namespace noche
