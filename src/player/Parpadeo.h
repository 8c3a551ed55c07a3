#pragma once
// The eyelid: a slow awakening when the house scene opens and a long blink over each revival and the lost
// game. The overlay itself is the HUD's eyelid object.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Jugador;

class Parpadeo : public engine::Behaviour {
    NOCHE_COMPONENT(Parpadeo)
private:
    Jugador* jugador = nullptr;
    engine::Coroutine parpadeo_largo;
    bool largo_ = false;  // a long blink has the eyelid

public:
    void Awake() override;
    void Start() override;

    // 1 the awakening, 2 the long blink; anything else does nothing.
    void ActivarParpadeo(int parpadeo);

    engine::Routine Parpadeo1();
    engine::Routine Parpadeo2();
};

}  // namespace noche
