#pragma once
// The blowgun. One lies in the house and is taken like any object; the one on the in-hand model holds
// the dart and fires.

#include "items/Arma.h"

namespace noche {

class Dardo;
class Espejo;

class Bambu : public Arma {
    NOCHE_COMPONENT(Bambu)
public:
    Dardo* dardo = nullptr;
    float fuerza = 20.0f;
    Espejo* espejo = nullptr;
    float tiempoActualEnElUltimoDisparo = 0.0f;

    void Update() override;
    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    void disparar() override;
    void asignar_dardo(Dardo* d);

    // The blowgun of the in-hand model (the one that fires); null without the models.
    static Bambu* en_mano(engine::World& world);
};

}  // namespace noche
