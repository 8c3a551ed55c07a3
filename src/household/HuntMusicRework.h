#pragma once
// Two versions of a room: `low` while the hunt music is at full, `hign` while it is silent; in between
// whichever was last.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

class HuntMusicRework : public engine::Behaviour {
    NOCHE_COMPONENT(HuntMusicRework)
public:
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* low = nullptr;
    engine::GameObject* hign = nullptr;

    void Update() override;
};

}  // namespace noche
