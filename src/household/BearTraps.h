#pragma once
// Bear traps: a spawner that lays them one by one, the trap that bites (holds the player for a while,
// or is sprung harmlessly by a thrown object), a trap that holds for a set time, and a cycler that
// shows and hides traps at random.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class Button;
class CharacterController;
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

class BearTrapSpawner : public engine::Behaviour {
    NOCHE_COMPONENT(BearTrapSpawner)
public:
    engine::GameObject* bearTrapPrefab = nullptr;
    int numberOfTraps = 5;
    float spawnInterval = 3.0f;
    engine::Transform* spawnPoint = nullptr;

    void Start() override;
    // Lays what is still missing of `numberOfTraps`: starting it again (or twice) never lays more.
    engine::Routine SpawnBearTraps();
    int spawned() const { return spawned_; }

private:
    int spawned_ = 0;
    bool running_ = false;
};

class BearTrapScript : public engine::Behaviour {
    NOCHE_COMPONENT(BearTrapScript)
public:
    engine::GameObject* bloodScreen = nullptr;
    engine::Animator* animator = nullptr;
    engine::CharacterController* characterController = nullptr;
    engine::GameObject* unlinkIt = nullptr;
    engine::GameObject* triggerTrap = nullptr;
    engine::GameObject* trapUnActivated = nullptr;
    float trapActivationDelay = 3.0f;
    float trapDeactivationDelay = 2.0f;
    bool trapActivated = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void ActivateTrap();

private:
    void Liberar();
};

class BearTrapActivate : public engine::Behaviour {
    NOCHE_COMPONENT(BearTrapActivate)
public:
    engine::CharacterController* characterController = nullptr;
    engine::Animator* animator = nullptr;
    engine::Button* uiButton = nullptr;
    float disableDuration = 5.0f;
    bool isDisabled = false;
    float disableTimer = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    // Switched off mid-hold: the player is let go rather than left frozen.
    void OnDisable() override;

private:
    void Switch(bool on);
};

class TrapScript : public engine::Behaviour {
    NOCHE_COMPONENT(TrapScript)
public:
    std::vector<engine::GameObject*> bearTraps;
    float minActivationDelay = 1.0f;
    float maxActivationDelay = 3.0f;

    void Start() override;
    void ShowRandomTrap();
    void HideRandomTrap();

private:
    engine::GameObject* Cualquiera();
    float Espera();
};

}  // namespace noche
