#pragma once
// The blue padlock on the exit door; the blue key opens it and it drops off.

#include "items/Elemento.h"

namespace engine {
class Rigidbody;
}

namespace noche {

class TrabaLlaveAzul : public Elemento {
    NOCHE_COMPONENT(TrabaLlaveAzul)
public:
    engine::Rigidbody* candado = nullptr;
    engine::Rigidbody* rb = nullptr;
    bool abierto = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;
    void desactivar();
};

}  // namespace noche
