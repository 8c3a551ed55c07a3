#pragma once
// A floor board that creaks under the player and tells the pursuer where, when the game has creaking
// floors.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
}

namespace noche {

class Psicopata;
class Jugador;

class PisoCrujiente : public engine::Behaviour {
    NOCHE_COMPONENT(PisoCrujiente)
private:
    Psicopata* psicopata = nullptr;
    Jugador* jugador = nullptr;

public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
