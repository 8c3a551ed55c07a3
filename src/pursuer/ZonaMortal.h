#pragma once
// A volume that electrocutes the player on entry (the water heater's steam).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class ZonaMortal : public engine::Behaviour {
    NOCHE_COMPONENT(ZonaMortal)
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
