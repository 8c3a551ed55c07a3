#pragma once
// Silences the mother's hunt music outright while the player is 9 to 13 m from her (well away, but not
// so far that another room's music takes over).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace noche {

class MomHuntSetAt0 : public engine::Behaviour {
    NOCHE_COMPONENT(MomHuntSetAt0)
public:
    static constexpr float kFrom = 9.0f;
    static constexpr float kTo = 13.0f;

    engine::Transform* kessalyMom = nullptr;
    engine::Transform* player = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void Update() override;
};

}  // namespace noche
