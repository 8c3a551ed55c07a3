#pragma once
// What the pursuer needs of the house's doors, without knowing the doors' own classes: whether a door
// stands open and opening it on its way, and whether the exit door is open (out through it the player
// is past harm). The doors implement these; the exit door is also found among its world's services.

namespace noche {

class PuertaDeLaCasa {
public:
    virtual ~PuertaDeLaCasa() = default;
    virtual bool abierta_para_pasar() const = 0;
    // Opens it as the player's hand would.
    virtual void abrir_para_pasar() = 0;
};

class SalidaDeLaCasa {
public:
    virtual ~SalidaDeLaCasa() = default;
    virtual bool salida_abierta() const = 0;
};

}  // namespace noche
