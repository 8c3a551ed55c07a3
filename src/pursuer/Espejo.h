#pragma once
// The mirror that hides the safe and the blowgun; the hammer breaks it.

#include "items/Elemento.h"

namespace noche {

class Espejo : public Elemento {
    NOCHE_COMPONENT(Espejo)
public:
    bool ya_esta_roto = false;

    void Awake() override;
    void Update() override;
    void accion_general() override;
};

}  // namespace noche
