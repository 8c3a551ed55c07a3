#pragma once
// Shows a thing's in-hand form exactly while the player carries it: the household pistol lies on the
// kitchen table as a plain pick-up, and taken, the gun that fires (with its shoot button) is out; dropped,
// it is put away again.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class EnLaMano : public engine::Behaviour {
    NOCHE_COMPONENT(EnLaMano)
public:
    engine::GameObject* objeto = nullptr;   // the pick-up
    engine::GameObject* enMano = nullptr;   // what shows while it is carried

    void Update() override;
};

}  // namespace noche
