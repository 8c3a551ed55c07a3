/*
 * Turns trigger contacts and timers into scene effects: delayed blasts, capped spawning, holds on
 * the player, and objects switched on or off. Apart from CantStandScript, which takes whatever
 * enters, the trigger handlers filter the collider by tag or component before acting on what their
 * fields point to. Effects that come or end later run through an Update countdown, Invoke or a
 * coroutine, and the spawners repeat from Start. The mine and the CantMove hold also emit Trampa
 * events, so listeners need no pointer to them.
 */
#include "household/Hazards.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Eventos.h"

namespace noche {

namespace {
// After the first blast the mine is quick to go off again.
constexpr float kMineRearmed = 5.0f;
// Never ask for copies faster than once a frame at 60 fps.
constexpr float kMinInterval = 1.0f / 60.0f;
}  // namespace

// Arms the mine for a collider with a NavMeshAgent on its object or a parent. Further entries are
// ignored while it is armed, so a second walker does not disturb the countdown. Clearing the blast
// object and the trigger first lets Update fire both afresh.
void MineEffect::OnTriggerEnter(engine::Collider& other) {
    if (isActivated || !other.gameObject().GetComponentInParent<engine::NavMeshAgent>()) return;
    if (explodeObject) explodeObject->SetActive(false);
    if (animator) animator->ResetTrigger("VorlaText");
    isActivated = true;
}

// The field activateDuration is itself the countdown and is used up here. With the defaults the
// first blast comes 59 seconds after arming; the field is then set to 5, so later ones take 5.
// Clearing isActivated leaves the mine waiting for a new entry.
void MineEffect::Update() {
    if (!isActivated) return;
    activateDuration -= world().time().deltaTime();
    if (activateDuration > 0.0f) return;
    if (explodeObject) explodeObject->SetActive(true);
    if (animator) animator->SetTrigger("VorlaText");
    activateDuration = kMineRearmed;
    isActivated = false;
    world().events().Emit(Trampa{gameObject().name(), QueTrampa::Exploto});
}

// The first copy is due at once, the rest at the interval. An interval of 0 or less is raised to
// 1/60 s.
void SpawnTrap::Start() { InvokeRepeating(&SpawnTrap::Spawn, 0.0f, std::max(spawnInterval, kMinInterval)); }

void SpawnTrap::Spawn() {
    // A negative maxAlive must become 0 before the cast: -1 turned straight into size_t would be a
    // huge cap, while 0 stops the spawning.
    if (!objectToSpawn || copias_.vivas() >= static_cast<std::size_t>(std::max(maxAlive, 0))) return;
    // The random offset lies inside a sphere, so copies can appear above or below the spawner as
    // well as beside it. The quaternion is the identity, w first.
    const glm::vec3 donde = transform().position() + world().random().insideUnitSphere() * spawnRadius;
    if (engine::GameObject* c = world().Instantiate(*objectToSpawn, donde, glm::quat(1, 0, 0, 0))) copias_.Anotar(*c);
}

void ObjectSpawner::Start() {
    InvokeRepeating(&ObjectSpawner::SpawnObject, 0.0f, std::max(spawnInterval, kMinInterval));
}

void ObjectSpawner::SpawnObject() {
    if (!prefabToSpawn || copias_.vivas() >= static_cast<std::size_t>(std::max(maxAlive, 0))) return;
    engine::GameObject* c = world().Instantiate(*prefabToSpawn, transform().position(), transform().rotation());
    // Without a copy there is nothing to count or to schedule for removal.
    if (!c) return;
    copias_.Anotar(*c);
    // Each copy gets its own delayed removal. At the default 1 s interval and 5 s delay about five
    // are alive at once, well under the cap of 20.
    world().Destroy(c, destroyDelay);
}

void CantMove::OnTriggerEnter(engine::Collider& other) {
    // The flag raised by Sujetar keeps a second hold from starting while one is running.
    if (jugadorInsideTrigger || !other.CompareTag("Jugador")) return;
    StartCoroutine(Sujetar());
}

// Holds the player for kHold seconds between the Atrapado and Liberado events. The flag stays up
// across the wait, which is how OnDisable knows a hold was cut short.
engine::Routine CantMove::Sujetar() {
    jugadorInsideTrigger = true;
    if (characterController) characterController->setEnabled(false);
    world().events().Emit(Trampa{gameObject().name(), QueTrampa::Atrapado});
    co_await engine::WaitForSeconds(kHold);
    if (characterController) characterController->setEnabled(true);
    jugadorInsideTrigger = false;
    world().events().Emit(Trampa{gameObject().name(), QueTrampa::Liberado});
}

void CantMove::OnDisable() {
    if (!jugadorInsideTrigger) return;
    jugadorInsideTrigger = false;
    // When a scene unloads the controller may be destroyed before this component, hence the extra
    // test.
    if (characterController && !characterController->IsDestroyed()) characterController->setEnabled(true);
}

// Freezes the controller set in the field, not one looked up on the collider, and leaves
// EnableController to give it back after activationDelay seconds.
void CharacterScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador") || !characterController) return;
    characterController->setEnabled(false);
    Invoke(&CharacterScript::EnableController, activationDelay);
}

void CharacterScript::EnableController() {
    if (characterController) characterController->setEnabled(true);
}

// No tag is tested: the object of whichever collider enters is switched off.
void CantStandScript::OnTriggerEnter(engine::Collider& other) { other.gameObject().SetActive(false); }

// Together with OnTriggerExit, keeps the object off while the player is inside and on again after.
void CantStandScriptUpgrade::OnTriggerEnter(engine::Collider& other) {
    if (objectToToggle && other.CompareTag("Jugador")) objectToToggle->SetActive(false);
}

void CantStandScriptUpgrade::OnTriggerExit(engine::Collider& other) {
    if (objectToToggle && other.CompareTag("Jugador")) objectToToggle->SetActive(true);
}

// One way: nothing in this class switches the object off again, unlike FallScriptEnd.
void FallScript::OnTriggerEnter(engine::Collider& other) {
    if (objectToActivate && other.CompareTag("Jugador")) objectToActivate->SetActive(true);
}

void FallScriptEnd::OnTriggerEnter(engine::Collider& other) {
    if (!objectToActivate || !other.CompareTag("Jugador")) return;
    objectToActivate->SetActive(true);
    Invoke(&FallScriptEnd::Hide, activationDuration);
}

// Runs activationDuration seconds after the entry, so the pointer is tested again.
void FallScriptEnd::Hide() {
    if (objectToActivate) objectToActivate->SetActive(false);
}

// Once no longer kinematic, the body is moved by the simulation, so forces and contacts act on it.
void ActivateVentGaller::OnTriggerEnter(engine::Collider& other) {
    if (objectWithRigidbody && other.CompareTag("Jugador")) objectWithRigidbody->setIsKinematic(false);
}

NOCHE_REGISTER(MineEffect, engine::Field("explodeObject", &MineEffect::explodeObject),
               engine::Field("animator", &MineEffect::animator),
               engine::Field("activateDuration", &MineEffect::activateDuration),
               engine::Field("isActivated", &MineEffect::isActivated))

NOCHE_REGISTER(SpawnTrap, engine::Field("objectToSpawn", &SpawnTrap::objectToSpawn).Required(),
               engine::Field("spawnInterval", &SpawnTrap::spawnInterval),
               engine::Field("spawnRadius", &SpawnTrap::spawnRadius), engine::Field("maxAlive", &SpawnTrap::maxAlive))

NOCHE_REGISTER(ObjectSpawner, engine::Field("prefabToSpawn", &ObjectSpawner::prefabToSpawn).Required(),
               engine::Field("spawnInterval", &ObjectSpawner::spawnInterval),
               engine::Field("destroyDelay", &ObjectSpawner::destroyDelay),
               engine::Field("maxAlive", &ObjectSpawner::maxAlive))

NOCHE_REGISTER(CantMove, engine::Field("characterController", &CantMove::characterController).Required(),
               engine::Field("jugadorInsideTrigger", &CantMove::jugadorInsideTrigger))

NOCHE_REGISTER(CharacterScript,
               engine::Field("characterController", &CharacterScript::characterController).Required(),
               engine::Field("activationDelay", &CharacterScript::activationDelay))

NOCHE_REGISTER(CantStandScript)

NOCHE_REGISTER(CantStandScriptUpgrade, engine::Field("objectToToggle", &CantStandScriptUpgrade::objectToToggle))

NOCHE_REGISTER(FallScript, engine::Field("objectToActivate", &FallScript::objectToActivate))

NOCHE_REGISTER(FallScriptEnd, engine::Field("objectToActivate", &FallScriptEnd::objectToActivate),
               engine::Field("activationDuration", &FallScriptEnd::activationDuration))

NOCHE_REGISTER(ActivateVentGaller,
               engine::Field("objectWithRigidbody", &ActivateVentGaller::objectWithRigidbody).Required())

}  // namespace noche
