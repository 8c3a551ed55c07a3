#pragma once
// The shotgun behind the painting: one shell at a time; knocks the pursuer down, frees the hook, breaks
// the surveillance camera.

#include "items/Arma.h"

namespace engine {
class AudioSource;
}

namespace noche {

class Cuadro;
class VidaDelJugador;

class Escopeta : public Arma {
    NOCHE_COMPONENT(Escopeta)
public:
    Cuadro* cuadro = nullptr;

private:
    Camara* camara_ = nullptr;
    VidaDelJugador* jugador = nullptr;
    engine::AudioSource* audioSource = nullptr;

public:
    void Awake() override;
    void Start() override;
    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    void disparar() override;
    void asignar_cartucho();
};

}  // namespace noche
