#pragma once
// The painting that hides the shotgun; anything breaks it.

#include "items/Elemento.h"

namespace engine {
class GameObject;
}

namespace noche {

class Cuadro : public Elemento {
    NOCHE_COMPONENT(Cuadro)
private:
    // The first and second children.
    engine::GameObject* cuadro_sano = nullptr;
    engine::GameObject* cuadro_roto = nullptr;

public:
    bool ya_esta_roto = false;

    void Awake() override;
    void Start() override;
    void accion_general() override;
    // Breaks it once.
    void romper();
};

}  // namespace noche
