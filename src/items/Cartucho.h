#pragma once
// A shotgun shell: never goes to the hand, it loads the shotgun being carried, if that one is empty.

#include "items/Objeto.h"

namespace noche {

class Cartucho : public Objeto {
    NOCHE_COMPONENT(Cartucho)
public:
    void accion_general() override;
};

}  // namespace noche
