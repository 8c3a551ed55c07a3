#pragma once
// The mirror that hides the safe and the blowgun; the hammer breaks it.

#include <vector>

#include "items/Elemento.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace noche {

class Espejo : public Elemento {
    NOCHE_COMPONENT(Espejo)
public:
    // The glass pieces, held still until the mirror breaks.
    std::vector<engine::Rigidbody*> vidrios;

private:
    engine::AudioSource* fuente_de_sonido = nullptr;
    engine::BoxCollider* box_collider = nullptr;

public:
    bool ya_esta_roto = false;

    void Awake() override;
    void Update() override;
    // Breaks it once.
    void accion_general() override;
};

}  // namespace noche
