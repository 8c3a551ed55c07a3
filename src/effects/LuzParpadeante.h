#pragma once
// Makes the Light on its object flicker like a failing bulb: a restless shimmer below its full
// intensity and, now and then, a short drop to almost nothing, once or a few times in a row. The
// pattern is irregular but the same for the same world seed: it draws its own numbers, seeded from the
// world's seed and the lamp's name, so it leaves the world's sequence to the game.

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/io/Registry.h"

namespace engine {
class Light;
}

namespace noche {

class LuzParpadeante : public engine::Behaviour {
    NOCHE_COMPONENT(LuzParpadeante)
public:
    float variacion = 0.2f;        // how far below full the shimmer dips, as a fraction of it
    float cambiosPorSegundo = 8;   // how often the shimmer picks a new level, on average
    float cortesPorMinuto = 6;     // how often the bulb nearly goes out, on average
    float minimo = 0.08f;          // what is left of the light during a drop, as a fraction of full

    void Awake() override;
    void Start() override;
    void Update() override;

    // The intensity it started with: what it flickers below.
    float intensidadPlena() const { return plena_; }

private:
    float Espera(float porSegundo);

    engine::Light* luz_ = nullptr;
    engine::Random azar_;
    float plena_ = 0;
    float nivel_ = 1, objetivo_ = 1;
    float hastaCambio_ = 0, hastaCorte_ = 0;
    float corte_ = 0;   // seconds left of the drop in progress
    int repetir_ = 0;   // drops still to come in this burst
};

}  // namespace noche
