#pragma once
// A blowgun dart: loaded straight into the blowgun in hand, it flies when fired, loses speed on whatever
// it bounces off and sticks in the first bone of the pursuer it reaches.

#include <string>

#include "items/Objeto.h"

namespace engine {
class BoxCollider;
}

namespace noche {

class Bambu;

class Dardo : public Objeto {
    NOCHE_COMPONENT(Dardo)
public:
    // The in-hand model's blowgun.
    Bambu* bambu = nullptr;

private:
    engine::BoxCollider* colider = nullptr;

public:
    bool dardo_disparado = false;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void accion_general() override;

    // Called by the blowgun as the dart leaves it.
    void lanzado();
    engine::BoxCollider* colisionador() const { return colider; }

private:
    // The shot is logged once: at the bone, or with what it first struck once it lies still or is
    // picked up again.
    bool disparo_sin_informar = false;
    std::string primer_golpe;
    float tiempo_del_disparo = 0.0f;
    void informar(const std::string& golpe);
    Bambu* cerbatana_descargada();
};

}  // namespace noche
