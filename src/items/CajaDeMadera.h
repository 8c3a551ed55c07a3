#pragma once
// The wooden box in the chest; the vise crushes it and frees the blue key.

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "items/Objeto.h"

namespace noche {

class Baul;

class CajaDeMadera : public Objeto {
    NOCHE_COMPONENT(CajaDeMadera)
public:
    std::vector<engine::Rigidbody*> trozos;
    std::vector<engine::BoxCollider*> box_colliders;

private:
    engine::BoxCollider* colider = nullptr;
    engine::Rigidbody* body = nullptr;

public:
    Baul* baul = nullptr;
    bool colocada = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;

    void inmovilizar();
    void colocar();
    void explotar();
    void trigger(bool t);

private:
    // The chest is open and the box is not in the vise.
    bool se_puede_tomar() const;
};

}  // namespace noche
