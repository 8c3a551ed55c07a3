#pragma once
// The old woman comes into the house a second after the night starts, once everything under her has
// settled.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class VorlaStart : public engine::Behaviour {
    NOCHE_COMPONENT(VorlaStart)
public:
    static constexpr float kDelay = 1.0f;

    engine::GameObject* vorlaParentMerge = nullptr;

    void Start() override;
    void EnableVorlaParentMerge();
};

}  // namespace noche
