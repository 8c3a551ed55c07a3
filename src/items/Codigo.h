#pragma once
// The note with the safe's code: a light object that lands silently.

#include "items/Objeto.h"

namespace noche {

class Codigo : public Objeto {
    NOCHE_COMPONENT(Codigo)
public:
    void accion_general() override;
    void Start() override;
};

}  // namespace noche
