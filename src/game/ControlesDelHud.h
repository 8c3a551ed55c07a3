#pragma once
// What the HUD asks of the run's control scheme: whether the touch controls show with the movement
// controls. The scheme belongs to the player; the HUD reaches it through this face among the world's
// services, so the game's shared layer needs nothing of the player's.

namespace engine {
class World;
}

namespace noche {

class ControlesDelHud {
public:
    virtual ~ControlesDelHud() = default;
    virtual void MostrarHud(bool mostrar) = 0;

    // The run's scheme, made among the objects that survive loads the first time it is asked for (by the
    // name scenes know it by, "EsquemaDeControl"); null only in a build without it.
    static ControlesDelHud* De(engine::World& world);
};

}  // namespace noche
