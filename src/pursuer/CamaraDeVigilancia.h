#pragma once
// A surveillance camera watching a danger zone; the hammer breaks it and silences the zone.
// Offering the break action to the interaction controller comes with the elements; the particles with
// the particle system.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class CamaraDeVigilancia : public engine::Behaviour {
    NOCHE_COMPONENT(CamaraDeVigilancia)
private:
    engine::GameObject* zona_peligrosa = nullptr;
    engine::GameObject* camara_sana = nullptr;
    engine::GameObject* camara_rota = nullptr;

public:
    bool rota = false;

    void Awake() override;
    void OnEnable() override;
    // The break action.
    void romper();
};

}  // namespace noche
