#pragma once
// The breaker: the pliers cut the electricity of a crawl passage.

#include "items/Elemento.h"

namespace engine {
class Animator;
}

namespace noche {

class Pasadiso;

class CortadorDeElectricidad : public Elemento {
    NOCHE_COMPONENT(CortadorDeElectricidad)
public:
    Pasadiso* pasadiso = nullptr;

private:
    engine::Animator* animator = nullptr;

public:
    void Awake() override;
    void Update() override;
    void accion_general() override;
    // Stays available while the pliers are held; cutting again replays the animation.
    void cortar();
};

}  // namespace noche
