#pragma once
// The view ray: every frame it looks straight ahead from the camera and remembers the element in front
// of the player. Walls hide what is behind them; elements parked on "RealTimeLight" are not seen.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace noche {

class Elemento;

class Vista : public engine::SceneService<Vista> {
    NOCHE_COMPONENT(Vista)
public:
    Elemento* elemento_en_vista = nullptr;
    float distancia_minima = 2.0f;

    void Update() override;

    // -1 while a bone is held, with nothing in view, or when the element in view offers nothing;
    // otherwise the action it offers (0 to 3).
    int obtener_elemento();
    bool algun_objeto_en_vista();

private:
    // Casts at most once a frame, so whoever asks first in a frame gets this frame's element.
    void Mirar();
    std::int64_t ultimo_cuadro_ = -1;
};

}  // namespace noche
