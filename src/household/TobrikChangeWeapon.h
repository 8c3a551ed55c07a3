#pragma once
// The armed man's gun hangs on his torso only while he holds none in his arms and the player has not
// taken it (neither chosen nor in hand).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class TobrikChangeWeapon : public engine::Behaviour {
    NOCHE_COMPONENT(TobrikChangeWeapon)
public:
    engine::GameObject* SelectedGun = nullptr;
    engine::GameObject* InPlayerHandGun = nullptr;
    engine::GameObject* GunInArms = nullptr;
    engine::GameObject* OnTorso = nullptr;

    void Update() override;
};

}  // namespace noche
