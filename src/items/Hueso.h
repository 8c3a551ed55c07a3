#pragma once
// One bone of the pursuer's ragdoll: a physics body while the pursuer is down, which the player may grab
// to drag the body, and what the weapons hit to knock the pursuer out.

#include <cstdint>

#include <glm/vec3.hpp>

#include "items/Elemento.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace noche {

class Perseguidor;

class Hueso : public Elemento {
    NOCHE_COMPONENT(Hueso)
public:
    enum class Tipo : std::int32_t { Agarrable = 0, No_Agarrable = 1 };

    Tipo tipo = Tipo::Agarrable;

private:
    Perseguidor* psicopata = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::Collider* cl = nullptr;
    glm::vec3 rotacion{0.0f};
    // The body has no animated pose to snap back to, so standing up also puts the bone back in place.
    glm::vec3 posicion{0.0f};
    bool rotacion_tomada = false;

public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;

    void ragdoll(bool estado);
    void aplicar_fuerza(glm::vec3 direccion);
    void agarrarse();
    void soltarse();

    engine::Rigidbody* cuerpo() const { return rb; }
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Hueso::Tipo, "Agarrable", "No_Agarrable")
