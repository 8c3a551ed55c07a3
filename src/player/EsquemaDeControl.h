#pragma once
// How this run is played: with the on-screen controls or with the keyboard and mouse. There is one per
// run, on an object that survives scene loads, and every hand-back of the controls goes through it (the
// wake-up, a revival, the end of a smooth move or of a fall), so the player always gets back the
// controller of the scheme in use and only that one. With the keyboard the touch controls are hidden.
//
// Where a player has a keyboard controller, a movement key (W A S D, the arrows) or capturing the mouse
// switches to the keyboard; a finger touching the screen (the free mouse plays one) switches back.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace noche {

class EsquemaDeControl : public engine::Behaviour {
    NOCHE_COMPONENT(EsquemaDeControl)
public:
    enum class Esquema { Tactil, Teclado };

    // The run's scheme; the first time it is asked for, made (touch) among the objects that survive loads.
    static EsquemaDeControl& De(engine::World& world);

    Esquema esquema() const { return esquema_; }
    // From now on the run plays with `esquema`; players that have their controls switch at once, keeping
    // where they look.
    void Usar(Esquema esquema);
    // Gives `jugador` its controls (`activos` true) with the scheme's controller, or takes them all away.
    // Either way the stick lets go of any finger that held it.
    void Entregar(engine::GameObject& jugador, bool activos);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Esquema esquema_ = Esquema::Tactil;
    bool capturado_ = false;  // the mouse was captured at the last frame
    bool ocultos_ = false;    // the touch controls of the scene are hidden for the keyboard
    int escucha_ = -1;        // the scene-loaded listener
};

}  // namespace noche
