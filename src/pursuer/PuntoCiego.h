#pragma once
// A blind spot: a player who slips out of it unseen while being chased is lost, and the pursuer searches
// where it stands.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
}

namespace noche {

class Psicopata;
class VistaPsicopata;

class PuntoCiego : public engine::Behaviour {
    NOCHE_COMPONENT(PuntoCiego)
private:
    Psicopata* psicopata = nullptr;
    VistaPsicopata* vista_psicopata = nullptr;

public:
    void Awake() override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace noche
