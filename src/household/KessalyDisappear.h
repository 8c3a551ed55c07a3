#pragma once
// A trigger volume that hides the ghost girl as the player walks in, and shows what sounds her leaving.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class KessalyDisappear : public engine::Behaviour {
    NOCHE_COMPONENT(KessalyDisappear)
public:
    engine::GameObject* kessaly = nullptr;
    engine::GameObject* soundOff = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
