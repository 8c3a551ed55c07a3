#pragma once
// The fuse box of the electric lock: once its loose cover has fallen, the pliers cut its cable.

#include "items/Elemento.h"

namespace engine {
class Animator;
}

namespace noche {

class Inestable;
class TrabaElectricidad;

class CajaDeFusibles : public Elemento {
    NOCHE_COMPONENT(CajaDeFusibles)
public:
    TrabaElectricidad* visor = nullptr;
    engine::Animator* animator = nullptr;
    bool cortado = false;
    // The loose cover, among the children of this box's parent.
    Inestable* inestable = nullptr;

    void Awake() override;
    void Update() override;
    void accion_general() override;

private:
    bool se_puede_cortar() const;
};

}  // namespace noche
