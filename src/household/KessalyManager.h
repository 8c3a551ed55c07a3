#pragma once
// The ghost girl. Some seconds after the scene starts (and after each time she vanishes) she stands at
// her spawn point behind the player. While she is in the player's view the apparition's own health
// drains and, at the first sight of each appearance, the view is seized and turned to her for half a
// second; at zero health the player dies, for good in this scene. Looking away makes her vanish.
//
// She is seen through a fan of 180 rays from the camera that lies to the left of the view direction,
// as wide as the camera's field of view: a girl to the right of the crosshair is not seen, one just left
// of it is. That lopsided fan is how she is meant to be caught in the corner of the eye.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "household/KessalyAlcance.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace noche {

class FP_CameraLook;

class KessalyManager : public engine::Behaviour {
    NOCHE_COMPONENT(KessalyManager)
public:
    engine::Slider* HealthBar = nullptr;
    std::vector<engine::GameObject*> UIsToDisable;
    bool PlayerDead = false;
    float TooFar = 10.0f;
    engine::Animation* DeathAnimation = nullptr;
    engine::AudioSource* LookSource = nullptr;
    engine::AudioSource* LookSource2 = nullptr;
    FP_CameraLook* fP_CameraLook = nullptr;
    engine::Transform* LookAT = nullptr;
    engine::GameObject* PlayerHead = nullptr;
    engine::Camera* Spelarenskamera = nullptr;
    bool SpelarenTittarPåKessaly = false;
    engine::GameObject* Kessaly = nullptr;
    engine::GameObject* KessalySpawn = nullptr;
    engine::GameObject* Player = nullptr;
    float PlayerHealth = 100.0f;
    float HealthDecreaseRate = 10.0f;
    bool TittarDöda = false;
    int lookatRandomInt = 0;
    bool KessalySpawnat = false;
    float timeBeforeSpawn = 10.0f;
    bool playerLookedAt = false;
    bool coroutineV2 = false;
    bool EnGångTitta = true;

    // Shows her at her spawn point; her next sight seizes the view.
    void SpawnaKessalyBakomSpelare();
    // Which look sound plays next: 2 first, then 1, 2, 1...
    void ApplyRandomIntForlookAtSource();
    // Puts her back at her spawn point while she is farther than `TooFar` from the player.
    void ToofarChecker();
    // The vision sweep: whether she is in the player's view this frame.
    void SynHanterare();
    // What being seen (or no longer seen) does.
    void KessalyDangerousVisionHandler();

    engine::Routine SpawnaKessalyStart();
    engine::Routine CooldownLookAt();

    void Start() override;
    void Update() override;

private:
    void Drain();
    void Die();
    void ReportHealth();

    KessalyAlcance alcance_;
    int reportedHealth_ = -1;
    bool minusWritten_ = false;
    bool seenBefore_ = false;
};

}  // namespace noche
