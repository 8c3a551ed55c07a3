#pragma once
// Turns an object, about the vertical only, towards the player while they are within
// `distanceThreshold`. The members differ only in their speed and distance (the bed's 1000 m: always).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Transform;
}

namespace noche {

class TurnToFace : public engine::Behaviour {
    NOCHE_COMPONENT(TurnToFace)
public:
    engine::Transform* player = nullptr;
    float rotationSpeed = 1.0f;
    float distanceThreshold = 1.5f;

    ~TurnToFace() override = 0;
    void Update() override;
};

class GrandpaRotate final : public TurnToFace {
    NOCHE_COMPONENT(GrandpaRotate)
};

class VorlaRotate final : public TurnToFace {
    NOCHE_COMPONENT(VorlaRotate)
public:
    VorlaRotate() {
        rotationSpeed = 3.0f;
        distanceThreshold = 2.2f;
    }
};

class MomRotate final : public TurnToFace {
    NOCHE_COMPONENT(MomRotate)
public:
    MomRotate() { distanceThreshold = 1.45f; }
};

class TobrikRotate final : public TurnToFace {
    NOCHE_COMPONENT(TobrikRotate)
};

class BedRotate final : public TurnToFace {
    NOCHE_COMPONENT(BedRotate)
public:
    BedRotate() {
        rotationSpeed = 10.0f;
        distanceThreshold = 1000.0f;
    }
};

}  // namespace noche
