#pragma once
// One of the two nails of the plank; the pincers pull it.

#include "items/Elemento.h"

namespace engine {
class Rigidbody;
}

namespace noche {

class TrabaMadera;

class TrabaClavo : public Elemento {
    NOCHE_COMPONENT(TrabaClavo)
public:
    TrabaMadera* trabaMadera = nullptr;
    engine::Rigidbody* rb = nullptr;
    bool caido = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;
};

}  // namespace noche
