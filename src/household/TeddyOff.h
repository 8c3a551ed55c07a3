#pragma once
// Hides the teddy bear's mesh from the first frame (its object and colliders stay).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace noche {

class TeddyOff : public engine::Behaviour {
    NOCHE_COMPONENT(TeddyOff)
public:
    engine::GameObject* teddy = nullptr;

    void Start() override;
};

}  // namespace noche
