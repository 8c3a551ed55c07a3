#pragma once
// The thrown brick of the household scenes: each component watches how close the flying brick (its own
// object) comes to a point and, within 3 m, knocks the grandparent down, breaks the brick, or sends the
// old woman elsewhere.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace noche {

class BrickScript : public engine::Behaviour {
    NOCHE_COMPONENT(BrickScript)
public:
    engine::GameObject* grandparent = nullptr;
    engine::GameObject* ragdoll = nullptr;
    engine::Transform* position = nullptr;
    engine::GameObject* vorlaActive = nullptr;
    float spawnTime = 30.0f;
    bool isRagdollSpawned = false;

    void Update() override;
    void ShowVorla();
};

class Brick2 : public engine::Behaviour {
    NOCHE_COMPONENT(Brick2)
public:
    engine::GameObject* brickDelete = nullptr;
    engine::GameObject* brickCopy = nullptr;
    engine::Transform* brickSpawn = nullptr;
    engine::GameObject* brick = nullptr;
    engine::Transform* point = nullptr;
    engine::GameObject* part1 = nullptr;
    engine::GameObject* part2 = nullptr;
    engine::MeshRenderer* brickOff = nullptr;
    float spawnTime = 30.0f;
    int spawnLimit = 10;
    int spawnCount = 0;

    void Update() override;
    void SpawnObject();
};

class Brick3 : public engine::Behaviour {
    NOCHE_COMPONENT(Brick3)
public:
    engine::MeshRenderer* brickAfterHit = nullptr;
    engine::Transform* point = nullptr;
    engine::GameObject* vorla = nullptr;
    std::vector<engine::Transform*> teleportPoints;
    engine::GameObject* brick = nullptr;

    void Update() override;
    void DisableScriptAndRenderer();
    void TeleportVorla();
};

class AfterBrickHit : public engine::Behaviour {
    NOCHE_COMPONENT(AfterBrickHit)
public:
    engine::GameObject* vorla = nullptr;
    float activationDelay = 30.0f;

    void Start() override;
    void ShowVorla();
};

}  // namespace noche
