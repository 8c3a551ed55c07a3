#pragma once
// The mother's hunt music follows the player's distance from her: within 8 m it swells towards full,
// between 8 and 9 m it dies away, further off it stays as it is.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace noche {

class MomHunt : public engine::Behaviour {
    NOCHE_COMPONENT(MomHunt)
public:
    engine::AudioSource* audioSource = nullptr;
    engine::Transform* player = nullptr;
    float volumeChangeSpeed = 10.0f;
    float distanceThreshold1 = 8.0f;
    float distanceThreshold2 = 9.0f;

    void Update() override;
};

}  // namespace noche
