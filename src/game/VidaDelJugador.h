#pragma once
// What the things the player carries need of the player: whether they are dead (a dead hand fires nothing).

namespace noche {

class VidaDelJugador {
public:
    virtual ~VidaDelJugador() = default;
    virtual bool esta_muerto() const = 0;
};

}  // namespace noche
