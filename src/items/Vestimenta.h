#pragma once
// A piece of clothing: taking it just makes it vanish.

#include "items/Elemento.h"

namespace noche {

class Vestimenta : public Elemento {
    NOCHE_COMPONENT(Vestimenta)
public:
    void accion_general() override;
};

}  // namespace noche
