#pragma once
// What a household enemy's attack does: its attack clip calls Golpe at the moment of the blow, and a
// player still within reach then loses the night to it. A swing at a player who stepped back misses.

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}

namespace noche {

class GolpeDeEnemigo : public engine::Behaviour {
    NOCHE_COMPONENT(GolpeDeEnemigo)
public:
    std::string quien;                    // the cause logged for the death, e.g. "grandpa"
    engine::Transform* jugador = nullptr;  // the player's body; the object tagged "Jugador" when unset
    float alcance = 2.0f;                 // metres from this object to the player

    void Start() override;
    // The blow, called by the attack clip's event.
    void Golpe();
};

}  // namespace noche
