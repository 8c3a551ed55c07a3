#pragma once
// A collapsing body thuds once on the floor (objects tagged "golv").

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

class ragdollFallSound : public engine::Behaviour {
    NOCHE_COMPONENT(ragdollFallSound)
public:
    engine::AudioClip* ObjectLjud = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Thud(const engine::GameObject& floor);
    engine::AudioSource* audioSource = nullptr;
};

}  // namespace noche
