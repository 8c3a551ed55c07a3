#pragma once
// The household night's pistol: a tap fires one of its cartridges along the gun's aim, up to 10 m; an
// enemy's body hit that way dies. With none left a tap only clicks. The counter shows what is left.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

namespace noche {

class Gun : public engine::Behaviour {
    NOCHE_COMPONENT(Gun)
public:
    static constexpr float kReach = 10.0f;

    engine::AudioClip* myClip = nullptr;   // the shot
    engine::AudioClip* myClip1 = nullptr;  // the empty click
    std::int32_t quantityPatron = 5;
    engine::Text* patronCounter = nullptr;

    void Start() override;
    void Update() override;
    void Shoot();

    engine::AudioSource* source() const { return mySource; }

private:
    void ShowCounter();
    engine::AudioSource* mySource = nullptr;
};

}  // namespace noche
