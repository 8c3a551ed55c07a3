#pragma once
// An element that can be picked up: it leaves the world for the player's hand, comes back when dropped or
// thrown, and on landing makes a sound and tells the pursuer where it fell.

#include <cstdint>

#include <glm/vec3.hpp>

#include "items/Elemento.h"

namespace engine {
class Rigidbody;
class Collider;
struct Collision;
}  // namespace engine

namespace noche {

class Perseguidor;
class Camara;

class Objeto : public Elemento {
    NOCHE_COMPONENT(Objeto)
public:
    enum class SonidoAlCaer : std::int32_t { Solido = 0, Vidrio = 1 };

protected:
    Perseguidor* psicopata = nullptr;

private:
    engine::Rigidbody* rb = nullptr;
    Camara* camara = nullptr;
    bool arrojado = false;

protected:
    bool liviano = false;

public:
    SonidoAlCaer sonidoAlCaer = SonidoAlCaer::Solido;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerStay(engine::Collider& other) override;

    // Takes the object (dropping what was carried first); subclasses then show their in-hand model.
    void accion_general() override;
    // Throws (true) or drops at the feet (false), if this is what the player carries.
    void accion_secundaria(bool expulsarHaciaAdelante) override;

    void agarrar_objeto();
    void soltar_objeto(glm::vec3 desfaseDeLaCamara, glm::vec3 direccion, float fuerza);
    void colision(const engine::Collision& c);
    // Rests where it floats (delayed call).
    void asentar();

    bool enVuelo() const { return arrojado; }
    bool esLiviano() const { return liviano; }
    engine::Rigidbody* cuerpo() const { return rb; }
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Objeto::SonidoAlCaer, "Solido", "Vidrio")
