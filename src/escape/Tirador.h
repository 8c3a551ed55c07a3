#pragma once
// The pull of a drawer, a cupboard door or a piece of furniture: it opens once and stays open, and the
// element kept inside (its first child) can be seen and used only from then on.

#include <cstdint>

#include "items/Elemento.h"

namespace engine {
class Animator;
}

namespace noche {

class Tirador : public Elemento {
    NOCHE_COMPONENT(Tirador)
public:
    enum class Tipo : std::int32_t { Cajon = 0, Puerta = 1, Pasadiso = 2, Otro = 3 };

    Tipo tipo = Tipo::Cajon;
    engine::Animator* animator = nullptr;
    bool esta_abierto = false;
    Elemento* objeto_guardado = nullptr;

    void Awake() override;
    void Start() override;
    void accion_general() override;
    void abrir();
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Tirador::Tipo, "Cajon", "Puerta", "Pasadiso", "Otro")
