#pragma once
// The painting that hides the shotgun; anything breaks it.

#include "items/Elemento.h"

namespace noche {

class Cuadro : public Elemento {
    NOCHE_COMPONENT(Cuadro)
public:
    bool ya_esta_roto = false;

    void Awake() override;
    void Start() override;
    void accion_general() override;
    void romper();
};

}  // namespace noche
