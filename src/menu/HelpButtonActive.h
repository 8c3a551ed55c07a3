#pragma once
// A volume that shows a help button once the player walks into it.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class HelpButtonActive : public engine::Behaviour {
    NOCHE_COMPONENT(HelpButtonActive)
public:
    engine::GameObject* Help = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
