#pragma once
// The red padlock on the exit door; the red key opens it.

#include "items/Elemento.h"

namespace engine {
class Animator;
}

namespace noche {

class TrabaLlaveRoja : public Elemento {
    NOCHE_COMPONENT(TrabaLlaveRoja)
public:
    engine::Animator* animator = nullptr;
    bool abierto = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;
};

}  // namespace noche
