#pragma once
// How this run is played: with the on-screen controls or with the keyboard and mouse. There is one per
// run, on an object that survives scene loads, and every hand-back of the controls goes through it (the
// wake-up, a revival, the end of a smooth move or of a fall), so the player always gets back the
// controller of the scheme in use and only that one. With the keyboard the touch controls are hidden.
//
// Where a player has a keyboard controller, a movement key (W A S D, the arrows) or capturing the mouse
// switches to the keyboard; a finger touching the screen (the free mouse plays one) switches back, and
// goes on to press what it landed on.
//
// The touch controls show while the game shows the movement controls (not during the wake-up blink nor
// the escape) and the run plays by touch.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/ControlesDelHud.h"
#include "game/Servicio.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace noche {

class EsquemaDeControl : public engine::Behaviour, public ControlesDelHud {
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
    // Whether the game shows the movement controls: the touch ones go with it where the run plays by touch.
    void MostrarHud(bool mostrar) override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The touch controls on screen or not, as the HUD and the scheme ask.
    void Aplicar();
    void MostrarTactiles(bool mostrar);

    Esquema esquema_ = Esquema::Tactil;
    bool capturado_ = false;  // the mouse was captured at the last frame
    bool hud_ = true;         // the game shows the movement controls
    bool tactiles_ = true;    // the scene's touch controls are on screen
    // Buttons shown only at times (fire, throw) that were up when the touch controls went: they come back.
    std::vector<engine::GameObject*> devolver_;
    int escucha_ = -1;  // the scene-loaded listener
};

// The scheme a run starts with (the command line's choice), handed to the world before any scene loads.
struct EsquemaInicial {
    EsquemaDeControl::Esquema esquema = EsquemaDeControl::Esquema::Tactil;
};

}  // namespace noche
