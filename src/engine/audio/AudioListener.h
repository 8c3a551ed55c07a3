#pragma once
// The ears of the scene, usually on the player's camera. The first enabled listener of a world is the
// one heard.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class AudioListener final : public Behaviour {
    NOCHE_COMPONENT(AudioListener)
public:
    void OnEnable() override;
    void OnDisable() override;

    static AudioListener* Current(const World& world);
};

}  // namespace engine
