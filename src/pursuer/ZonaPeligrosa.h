#pragma once
// The field a surveillance camera watches: the player walking in is reported to the pursuer, with a beep
// that does not repeat for quick re-entries.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
}

namespace noche {

class Psicopata;
class CamaraDeVigilancia;

class ZonaPeligrosa : public engine::Behaviour {
    NOCHE_COMPONENT(ZonaPeligrosa)
private:
    Psicopata* psicopata = nullptr;

public:
    CamaraDeVigilancia* camara = nullptr;

private:
    float ultimaReproduccion = 0.0f;

public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
