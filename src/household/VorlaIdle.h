#pragma once
// The old woman (tagged "Psicopata") walking in stops to stand idle.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
}

namespace noche {

class VorlaIdle : public engine::Behaviour {
    NOCHE_COMPONENT(VorlaIdle)
public:
    engine::Animator* animator = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
