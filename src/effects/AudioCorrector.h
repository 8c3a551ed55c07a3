#pragma once
// Muffles a group of sound sources while a wall stands between the group and the ears: while the line
// from this object to the audio listener is blocked by fixed geometry, solid elements or the walkable
// floor, the sources fade to a fifth of the volume they started with (and lose their highs where the
// device can filter); when the line clears they fade back. Made for ambient sounds of other rooms.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace noche {

class AudioCorrector : public engine::Behaviour {
    NOCHE_COMPONENT(AudioCorrector)
public:
    std::vector<engine::AudioSource*> fuentes;

    static constexpr float VOL = 0.2f;  // what is left of the volume behind a wall
    static constexpr float VEL = 5.0f;  // share of the remaining difference closed per second

    void Awake() override;
    void OnEnable() override;

    // The line from here to the listener meets a wall, a solid element or the floor.
    bool Linecast();
    engine::Routine Regular();

    // How far the group is faded into the wall, 0 clear to 1 fully muffled.
    float sordina() const { return sordina_; }

private:
    engine::Transform* jugador = nullptr;
    std::vector<float> volumenInicial;
    float volumenFinal = 0;

    bool registrado_ = false;
    float sordina_ = 0;
};

}  // namespace noche
