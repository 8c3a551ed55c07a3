#include "effects/LuzParpadeante.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

namespace noche {

void LuzParpadeante::Awake() {
    luz_ = gameObject().GetComponent<engine::Light>();
    if (!luz_) {
        engine::Log::Warning("LuzParpadeante on \"" + gameObject().name() + "\": no Light on the object");
        return;
    }
    plena_ = luz_->intensity;
    // Its own numbers, from the world's seed and the lamp's name: every lamp gets a pattern of its own, the
    // same for the same seed, and the world's sequence, which the game's draws rely on, does not move.
    std::uint32_t semilla = world().seed() ^ 2166136261u;
    for (const unsigned char c : gameObject().name()) semilla = (semilla ^ c) * 16777619u;
    azar_.InitState(semilla);
}

void LuzParpadeante::Start() {
    // The first waits once the fields are what the scene (or a test) made them.
    hastaCambio_ = Espera(cambiosPorSegundo);
    hastaCorte_ = Espera(cortesPorMinuto / 60.0f);
}

// A wait with the given average rate, neither regular nor ever very long: 0.25 to 1.75 of the mean.
float LuzParpadeante::Espera(float porSegundo) {
    if (porSegundo <= 0) return 1e9f;
    return azar_.Range(0.25f, 1.75f) / porSegundo;
}

void LuzParpadeante::Update() {
    if (!luz_ || luz_->IsDestroyed()) return;
    const float dt = world().time().deltaTime();
    if (dt <= 0) return;
    const float hondo = std::clamp(variacion, 0.0f, 1.0f);
    hastaCambio_ -= dt;
    if (hastaCambio_ <= 0) {
        objetivo_ = 1.0f - hondo * azar_.value();
        hastaCambio_ = Espera(cambiosPorSegundo);
    }
    // The filament warms and cools: the level eases towards its goal rather than jumping.
    nivel_ += (objetivo_ - nivel_) * std::min(1.0f, dt * 25.0f);

    if (corte_ > 0) {
        corte_ -= dt;
        if (corte_ <= 0) {
            corte_ = 0;
            if (repetir_ > 0) {
                --repetir_;
                corte_ = -azar_.Range(0.04f, 0.12f);  // lit again briefly before the next drop
            }
        }
    } else if (corte_ < 0) {
        corte_ += dt;
        if (corte_ >= 0) corte_ = azar_.Range(0.03f, 0.1f);
    } else {
        hastaCorte_ -= dt;
        if (hastaCorte_ <= 0) {
            corte_ = azar_.Range(0.04f, 0.15f);
            repetir_ = azar_.Range(0, 3);
            hastaCorte_ = Espera(cortesPorMinuto / 60.0f);
        }
    }
    const float factor = corte_ > 0 ? std::clamp(minimo, 0.0f, 1.0f) : nivel_;
    luz_->intensity = plena_ * factor;
}

NOCHE_REGISTER(LuzParpadeante, engine::Field("variacion", &LuzParpadeante::variacion),
               engine::Field("cambiosPorSegundo", &LuzParpadeante::cambiosPorSegundo),
               engine::Field("cortesPorMinuto", &LuzParpadeante::cortesPorMinuto),
               engine::Field("minimo", &LuzParpadeante::minimo))

}  // namespace noche
