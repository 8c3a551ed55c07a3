#pragma once
// The chest the rusty key opens; the wooden box lies in it.

#include "items/Elemento.h"

namespace engine {
class Animator;
}

namespace noche {

class Baul : public Elemento {
    NOCHE_COMPONENT(Baul)
private:
    engine::Animator* animator = nullptr;

public:
    bool abierto = false;

    void Awake() override;
    void Update() override;
    // Opening again replays the lid and its creak while the key is held.
    void accion_general() override;
};

}  // namespace noche
