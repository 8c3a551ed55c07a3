#pragma once
// The shoot button shows exactly while the gun is out.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class RodGun : public engine::Behaviour {
    NOCHE_COMPONENT(RodGun)
public:
    engine::GameObject* gun = nullptr;
    engine::GameObject* shootBtn = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace noche
