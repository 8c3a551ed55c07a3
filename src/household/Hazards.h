#pragma once
// The smaller hazards of the household scenes: a mine that goes off under an enemy, spawners of copies,
// volumes that hold the player still for a while, and the few one-line trigger volumes.

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/Registry.h"
#include "household/CopiasVivas.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace noche {

class MineEffect : public engine::Behaviour {
    NOCHE_COMPONENT(MineEffect)
public:
    engine::GameObject* explodeObject = nullptr;
    engine::Animator* animator = nullptr;
    float activateDuration = 59.0f;
    bool isActivated = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
};

// Spawners cap what they have alive (`maxAlive`): one set to fire every frame, or left running all
// night, would otherwise fill the scene.
class SpawnTrap : public engine::Behaviour {
    NOCHE_COMPONENT(SpawnTrap)
public:
    engine::GameObject* objectToSpawn = nullptr;
    float spawnInterval = 1.0f;
    float spawnRadius = 10.0f;
    int maxAlive = 20;

    void Start() override;
    void Spawn();
    std::size_t alive() const { return copias_.vivas(); }

private:
    CopiasVivas copias_;
};

class ObjectSpawner : public engine::Behaviour {
    NOCHE_COMPONENT(ObjectSpawner)
public:
    engine::GameObject* prefabToSpawn = nullptr;
    float spawnInterval = 1.0f;
    float destroyDelay = 5.0f;
    int maxAlive = 20;

    void Start() override;
    void SpawnObject();
    std::size_t alive() const { return copias_.vivas(); }

private:
    CopiasVivas copias_;
};

class CantMove : public engine::Behaviour {
    NOCHE_COMPONENT(CantMove)
public:
    static constexpr float kHold = 9.0f;
    engine::CharacterController* characterController = nullptr;
    bool jugadorInsideTrigger = false;

    void OnTriggerEnter(engine::Collider& other) override;
    // The hold ends with its object (switched off, or the scene unloaded): the player goes free.
    void OnDisable() override;

private:
    engine::Routine Sujetar();
};

class CharacterScript : public engine::Behaviour {
    NOCHE_COMPONENT(CharacterScript)
public:
    engine::CharacterController* characterController = nullptr;
    float activationDelay = 2.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void EnableController();
};

class CantStandScript : public engine::Behaviour {
    NOCHE_COMPONENT(CantStandScript)
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

class CantStandScriptUpgrade : public engine::Behaviour {
    NOCHE_COMPONENT(CantStandScriptUpgrade)
public:
    engine::GameObject* objectToToggle = nullptr;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class FallScript : public engine::Behaviour {
    NOCHE_COMPONENT(FallScript)
public:
    engine::GameObject* objectToActivate = nullptr;
    void OnTriggerEnter(engine::Collider& other) override;
};

class FallScriptEnd : public engine::Behaviour {
    NOCHE_COMPONENT(FallScriptEnd)
public:
    engine::GameObject* objectToActivate = nullptr;
    float activationDuration = 5.0f;
    void OnTriggerEnter(engine::Collider& other) override;
    void Hide();
};

class ActivateVentGaller : public engine::Behaviour {
    NOCHE_COMPONENT(ActivateVentGaller)
public:
    engine::Rigidbody* objectWithRigidbody = nullptr;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
