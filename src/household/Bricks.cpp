/*
 * Watches the distance between a component's own object and a fixed point, and starts a chain of
 * immediate and delayed effects once they are close. The immediate part happens in Update, and
 * Invoke runs the later steps. BrickScript replaces the grandparent with a ragdoll, Brick2 breaks
 * the brick and brings a new one, and Brick3 hides it and moves vorla. AfterBrickHit measures no
 * distance and works from a delay alone.
 */
#include "household/Bricks.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"

namespace noche {

namespace {
// In world units, and inclusive: exactly 3.0 still counts as a hit.
constexpr float kHitRange = 3.0f;
// The broken brick is cleared a little after its fresh copy arrives.
constexpr float kClearAfterSpawn = 5.0f;
}  // namespace

namespace {
// A missing point counts as far away, so callers can use the point without a null test once this
// returns true.
bool Cerca(const engine::Transform& yo, const engine::Transform* punto) {
    return punto && glm::distance(yo.position(), punto->position()) <= kHitRange;
}
}  // namespace

void BrickScript::Update() {
    if (isRagdollSpawned || !Cerca(transform(), position)) return;
    // Set before the effects because the brick can stay in range for many frames, and each would
    // otherwise spawn another ragdoll.
    isRagdollSpawned = true;
    if (grandparent) grandparent->SetActive(false);
    // The ragdoll takes the watched point's place and rotation, not those of the brick.
    if (ragdoll) world().Instantiate(*ragdoll, position->position(), position->rotation());
    Invoke(&BrickScript::ShowVorla, spawnTime);
}

void BrickScript::ShowVorla() {
    if (vorlaActive) vorlaActive->SetActive(true);
}

void Brick2::Update() {
    // Once spawnCount reaches spawnLimit this component does nothing more, however close the brick
    // comes.
    if (spawnCount >= spawnLimit || !Cerca(transform(), point)) return;
    // The pieces appear where the brick is now, unlike the replacement, which SpawnObject places
    // at brickSpawn.
    if (part1) world().Instantiate(*part1, transform().position(), transform().rotation());
    if (part2) world().Instantiate(*part2, transform().position(), transform().rotation());
    // Only the renderer goes off here; the object itself remains until the delayed Destroy.
    if (brickOff) brickOff->setEnabled(false);
    Invoke(&Brick2::SpawnObject, spawnTime);
    // With the defaults the copy arrives at 30 seconds and the old brick is destroyed at 35.
    if (brickDelete) world().Destroy(brickDelete, spawnTime + kClearAfterSpawn);
    ++spawnCount;
}

void Brick2::SpawnObject() {
    if (brickCopy && brickSpawn) world().Instantiate(*brickCopy, brickSpawn->position(), brickSpawn->rotation());
}

void Brick3::Update() {
    if (!Cerca(transform(), point)) return;
    Invoke(&Brick3::DisableScriptAndRenderer, 1.0f);
    Invoke(&Brick3::TeleportVorla, 25.0f);
}

void Brick3::DisableScriptAndRenderer() {
    if (brickAfterHit) brickAfterHit->setEnabled(false);
    setEnabled(false);
}

void Brick3::TeleportVorla() {
    // With nobody to move or nowhere to go, she stays where she is.
    if (!vorla || teleportPoints.empty()) return;
    engine::Transform* t =
        teleportPoints[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(teleportPoints.size())))];
    // A null entry in the list cancels this move; no other point is drawn.
    if (!t) return;
    // She walks the navigation mesh: her agent must be moved with her or it pulls her back.
    if (auto* agente = vorla->GetComponent<engine::NavMeshAgent>(); agente && agente->enabled())
        agente->Warp(t->position());
    else
        vorla->transform().setPosition(t->position());
}

// The delay counts from this component's own start, 30 seconds by default, whatever the brick
// does.
void AfterBrickHit::Start() { Invoke(&AfterBrickHit::ShowVorla, activationDelay); }

void AfterBrickHit::ShowVorla() {
    if (vorla) vorla->SetActive(true);
}

// The watched points are marked Required because without one Cerca is never true and the component
// would stay idle.
NOCHE_REGISTER(BrickScript, engine::Field("grandparent", &BrickScript::grandparent),
               engine::Field("ragdoll", &BrickScript::ragdoll),
               engine::Field("position", &BrickScript::position).Required(),
               engine::Field("vorlaActive", &BrickScript::vorlaActive),
               engine::Field("spawnTime", &BrickScript::spawnTime),
               engine::Field("isRagdollSpawned", &BrickScript::isRagdollSpawned))

NOCHE_REGISTER(Brick2, engine::Field("brickDelete", &Brick2::brickDelete), engine::Field("brickCopy", &Brick2::brickCopy),
               engine::Field("brickSpawn", &Brick2::brickSpawn), engine::Field("brick", &Brick2::brick),
               engine::Field("point", &Brick2::point).Required(), engine::Field("part1", &Brick2::part1),
               engine::Field("part2", &Brick2::part2), engine::Field("brickOff", &Brick2::brickOff),
               engine::Field("spawnTime", &Brick2::spawnTime), engine::Field("spawnLimit", &Brick2::spawnLimit),
               engine::Field("spawnCount", &Brick2::spawnCount))

NOCHE_REGISTER(Brick3, engine::Field("brickAfterHit", &Brick3::brickAfterHit),
               engine::Field("point", &Brick3::point).Required(), engine::Field("vorla", &Brick3::vorla),
               engine::Field("teleportPoints", &Brick3::teleportPoints), engine::Field("brick", &Brick3::brick))

NOCHE_REGISTER(AfterBrickHit, engine::Field("vorla", &AfterBrickHit::vorla),
               engine::Field("activationDelay", &AfterBrickHit::activationDelay))

}  // namespace noche
