#pragma once
// An in-scene promotion that hides itself: every 7 s of game time counted, `adObject` goes off.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class AdsTime : public engine::Behaviour {
    NOCHE_COMPONENT(AdsTime)
public:
    static constexpr float kPlazo = 7.0f;

    engine::GameObject* adObject = nullptr;
    float timer = 0.0f;

    void Update() override;
};

}  // namespace noche
