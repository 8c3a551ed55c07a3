#pragma once
// The mother's idle waypoints are there only while her hunt is silent: at full music they go, so she
// has nowhere to stand but after the player.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

class MomStopIdlePoints : public engine::Behaviour {
    NOCHE_COMPONENT(MomStopIdlePoints)
public:
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* kessalyMomPoints = nullptr;

    void Update() override;
};

}  // namespace noche
