#pragma once
// A glass bottle: picked up and thrown to make a noise somewhere else. Three looks, one model each.

#include <cstdint>

#include "items/Objeto.h"

namespace noche {

class Botella : public Objeto {
    NOCHE_COMPONENT(Botella)
public:
    enum class Tipo : std::int32_t { Tipo_1 = 0, Tipo_2 = 1, Tipo_3 = 2 };

    Tipo tipo = Tipo::Tipo_1;

    void accion_general() override;
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Botella::Tipo, "Tipo_1", "Tipo_2", "Tipo_3")
