#pragma once
// What the player and the things they carry need of the pursuer, without knowing its class: whether it
// is knocked out, a noise for it to hear, a knock-out, and what a revival, a lost night and a smooth move
// do to it. The pursuer implements it; the others find it by this type among the scene's components.

namespace engine {
class Transform;
}

namespace noche {

class Perseguidor {
public:
    virtual ~Perseguidor() = default;
    virtual bool esta_desmayado() const = 0;
    // A noise at `tf` (a force flag: heard even while chasing).
    virtual void nuevo_ruido(engine::Transform* tf, bool forzar) = 0;
    // Knocked out (the body goes limp) or up again.
    virtual void ragdoll(bool e) = 0;
    // A bone of its body held in the player's hand drags the body along.
    virtual void arrastrar(bool arrastrado) = 0;
    // A revival: back to the basement, held still until released.
    virtual void encerrar_en_el_sotano() = 0;
    // The end of a revival: patrol again.
    virtual void resetear_despues_del_ataque() = 0;
    // The lost night: out of the house.
    virtual void retirar() = 0;
    // While the player is moved by the game (a ladder, a crawl), the pursuer's eyes do not see them.
    virtual void ojos_ciegos(bool ciegos) = 0;
};

}  // namespace noche
