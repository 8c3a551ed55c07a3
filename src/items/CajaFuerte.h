#pragma once
// The safe behind the mirror; the code note opens it and the red key lies in it.

#include "items/Elemento.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace noche {

class Espejo;

class CajaFuerte : public Elemento {
    NOCHE_COMPONENT(CajaFuerte)
public:
    Espejo* espejo = nullptr;

private:
    engine::Animator* animator = nullptr;
    engine::Collider* coll = nullptr;

public:
    bool abierta = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;
};

}  // namespace noche
