#pragma once
// A hole the player crawls through, from one end to the other, with a short camera animation.

#include "items/Elemento.h"

namespace noche {

class Pasadiso : public Elemento {
    NOCHE_COMPONENT(Pasadiso)
public:
    bool con_electricidad = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;
    void desactivar();
    void electrocutar();
};

}  // namespace noche
