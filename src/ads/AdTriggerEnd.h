#pragma once
// An in-scene promotion that goes away when the player walks into this object's trigger.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class AdTriggerEnd : public engine::Behaviour {
    NOCHE_COMPONENT(AdTriggerEnd)
public:
    engine::GameObject* ad = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
