#pragma once
// The grandfather's hunt music: the player walking into his room fades it up over `fadeDuration` and
// shows his voice; walking out fades it down and, once silent, hides the voice again.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

class GrandpaHunt : public engine::Behaviour {
    NOCHE_COMPONENT(GrandpaHunt)
public:
    engine::GameObject* grandpaVoice = nullptr;
    engine::AudioSource* audioSource = nullptr;
    bool jugadorInsideTrigger = false;
    float fadeDuration = 1.0f;
    float fadeStartTime = 0.0f;
    float startVolume = 0.0f;
    float targetVolume = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    bool fading() const { return fading_; }

private:
    void Fade(float from, float to);
    // A fade that starts at the first instant of the night (time 0) still runs.
    bool fading_ = false;
};

}  // namespace noche
