#pragma once
// The chest the rusty key opens; the wooden box lies in it.

#include "items/Elemento.h"

namespace noche {

class Baul : public Elemento {
    NOCHE_COMPONENT(Baul)
public:
    bool abierto = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;
};

}  // namespace noche
