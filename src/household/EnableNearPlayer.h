#pragma once
// Keeps a component on exactly while the player is within `distanceThreshold` (an enemy's animation
// starting as the player comes close). The members differ only in their distance.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class EnableNearPlayer : public engine::Behaviour {
    NOCHE_COMPONENT(EnableNearPlayer)
public:
    engine::GameObject* player = nullptr;
    float distanceThreshold = 1.5f;
    engine::Behaviour* scriptToEnable = nullptr;

    ~EnableNearPlayer() override = 0;
    void Update() override;
};

class GrandpaStartAnmtr final : public EnableNearPlayer {
    NOCHE_COMPONENT(GrandpaStartAnmtr)
};

class VorlaStartAnmtr final : public EnableNearPlayer {
    NOCHE_COMPONENT(VorlaStartAnmtr)
public:
    VorlaStartAnmtr() { distanceThreshold = 1.45f; }
};

class MomStartAnmtr final : public EnableNearPlayer {
    NOCHE_COMPONENT(MomStartAnmtr)
public:
    MomStartAnmtr() { distanceThreshold = 1.45f; }
};

class TobrikStartAnmtr final : public EnableNearPlayer {
    NOCHE_COMPONENT(TobrikStartAnmtr)
};

}  // namespace noche
