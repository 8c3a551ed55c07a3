#pragma once
// The escape cinematic: once the exit door is open the player and the pursuer leave the house and this
// rig's own animation takes the view out through the door; its clip darkens the screen and changes scene.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
}

namespace noche {

class Jugador;
class Psicopata;

class CamaraFinal : public engine::Behaviour {
    NOCHE_COMPONENT(CamaraFinal)
public:
    Jugador* jugador = nullptr;
    Psicopata* psicopata = nullptr;
    engine::Animator* animator = nullptr;

    void Awake() override;

    // Called by the exit door as it opens.
    void Final();
    // Delayed call: the cinematic begins.
    void Abrir();
    // Called by the cinematic's clip.
    void activar_pantalla_negra();
    void cambiar_de_escena();

private:
    bool final_ = false;
    bool abierto_ = false;
    bool cambiada_ = false;
};

}  // namespace noche
