/*
 * Runs four independent trap components. A player is held by disabling their CharacterController
 * and let go by enabling it again. BearTrapScript times its release with Invoke, while
 * BearTrapActivate counts the time in Update. TrapScript keeps going because showing and hiding
 * schedule each other. Both holding traps report catches and releases as Trampa events carrying
 * their object's name, except that BearTrapActivate emits none when it is disabled during a hold.
 */
#include "household/BearTraps.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/Eventos.h"

namespace noche {

namespace {
void Mostrar(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Only the BoxCollider is switched; the object stays active and other collider types are left
// alone.
void CajaDe(engine::GameObject* g, bool on) {
    if (!g) return;
    if (auto* box = g->GetComponent<engine::BoxCollider>()) box->setEnabled(on);
}
void Mover(engine::CharacterController* c, bool on) {
    if (c) c->setEnabled(on);
}
}  // namespace

void BearTrapSpawner::Start() { StartCoroutine(SpawnBearTraps()); }

engine::Routine BearTrapSpawner::SpawnBearTraps() {
    // Two routines at once could overshoot: with 4 of 5 laid, both would pass the loop test, wait,
    // and lay one each, making 6.
    if (running_) co_return;
    running_ = true;
    while (spawned_ < numberOfTraps && bearTrapPrefab && spawnPoint) {
        // The wait comes first, so with the defaults the five traps appear about 3, 6, 9, 12 and
        // 15 seconds after the start.
        co_await engine::WaitForSeconds(spawnInterval);
        // This is the identity quaternion, w first, so a trap takes the spawn point's position but
        // not its rotation.
        world().Instantiate(*bearTrapPrefab, spawnPoint->position(), glm::quat(1, 0, 0, 0));
        ++spawned_;
    }
    // Only the running mark is cleared. The count stays, so a later start lays just the difference
    // if numberOfTraps was raised.
    running_ = false;
}

void BearTrapScript::OnTriggerEnter(engine::Collider& other) {
    // Nothing here clears this flag, so once the trap has caught the player it ignores every later
    // contact, thrown objects included.
    if (trapActivated) return;
    if (other.CompareTag("Jugador")) {
        Mostrar(bloodScreen, true);
        if (animator) animator->setEnabled(true);
        Mover(characterController, false);
        // This collider stays off during the hold, until ActivateTrap switches it on again.
        CajaDe(unlinkIt, false);
        trapActivated = true;
        world().events().Emit(Trampa{gameObject().name(), QueTrampa::Atrapado});
        // The hold lasts trapActivationDelay seconds, 3 by default, unless something else enables
        // the controller sooner.
        Invoke(&BearTrapScript::ActivateTrap, trapActivationDelay);
        return;
    }
    // Having a BoxCollider is what marks an untagged object as able to spring the trap; anything
    // else passes without effect.
    if (!other.gameObject().GetComponent<engine::BoxCollider>()) return;
    // A thrown object springs it harmlessly, and frees a player held by another trap on the way.
    Mostrar(bloodScreen, false);
    if (animator) animator->setEnabled(true);
    Liberar();
    Mostrar(triggerTrap, false);
    if (trapUnActivated) world().Destroy(trapUnActivated, trapDeactivationDelay);
}

// Ends the hold that OnTriggerEnter began. With the defaults, trapUnActivated is destroyed 5
// seconds after the bite: 3 of holding and 2 more here.
void BearTrapScript::ActivateTrap() {
    Liberar();
    Mostrar(bloodScreen, false);
    CajaDe(unlinkIt, true);
    if (trapUnActivated) world().Destroy(trapUnActivated, trapDeactivationDelay);
}

// Only a player who was actually held is reported freed (a thrown object may have freed them first).
void BearTrapScript::Liberar() {
    // The controller's enabled state is the only record of a hold, and traps can share one
    // controller. That is how this trap can release a player caught by another; the event then
    // carries this trap's name.
    if (!characterController || characterController->enabled()) return;
    characterController->setEnabled(true);
    world().events().Emit(Trampa{gameObject().name(), QueTrampa::Liberado});
}

void BearTrapActivate::OnTriggerEnter(engine::Collider& other) {
    // A second contact during a hold returns here, so it neither restarts the timer nor reports
    // another catch.
    if (isDisabled || !other.CompareTag("Jugador")) return;
    isDisabled = true;
    disableTimer = 0.0f;
    Switch(false);
    world().events().Emit(Trampa{gameObject().name(), QueTrampa::Atrapado});
}

void BearTrapActivate::Update() {
    if (!isDisabled) return;
    disableTimer += world().time().deltaTime();
    // Release falls on the first frame at or past the duration, so a hold can outlast it by up to
    // a frame.
    if (disableTimer < disableDuration) return;
    isDisabled = false;
    disableTimer = 0.0f;
    Switch(true);
    world().events().Emit(Trampa{gameObject().name(), QueTrampa::Liberado});
}

void BearTrapActivate::OnDisable() {
    // Without a hold in progress nothing is touched, so a player held by another trap is not freed
    // by this one being disabled.
    if (!isDisabled) return;
    isDisabled = false;
    disableTimer = 0.0f;
    Switch(true);
}

// True means the player is free: movement, animator and button always change together, which keeps
// catch and release symmetrical.
void BearTrapActivate::Switch(bool on) {
    Mover(characterController, on);
    if (animator) animator->setEnabled(on);
    if (uiButton) uiButton->interactable = on;
}

void TrapScript::Start() {
    // With no traps listed the cycle never begins. This is its only entry point here, as the two
    // steps then schedule each other.
    if (!bearTraps.empty()) Invoke(&TrapScript::ShowRandomTrap, Espera());
}

void TrapScript::ShowRandomTrap() {
    Mostrar(Cualquiera(), true);
    Invoke(&TrapScript::HideRandomTrap, Espera());
}

// Chosen anew: it may be one already hidden, leaving the shown one up.
void TrapScript::HideRandomTrap() {
    Mostrar(Cualquiera(), false);
    Invoke(&TrapScript::ShowRandomTrap, Espera());
}

// May return null, for an empty list or a null entry; Mostrar accepts that, so the cycle carries
// on.
engine::GameObject* TrapScript::Cualquiera() {
    if (bearTraps.empty()) return nullptr;
    return bearTraps[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(bearTraps.size())))];
}

// Drawn afresh for each step, so shown and hidden spells differ in length, between 1 and 3 seconds
// by default.
float TrapScript::Espera() { return world().random().Range(minActivationDelay, maxActivationDelay); }

NOCHE_REGISTER(BearTrapSpawner, engine::Field("bearTrapPrefab", &BearTrapSpawner::bearTrapPrefab).Required(),
               engine::Field("numberOfTraps", &BearTrapSpawner::numberOfTraps),
               engine::Field("spawnInterval", &BearTrapSpawner::spawnInterval),
               engine::Field("spawnPoint", &BearTrapSpawner::spawnPoint).Required())

NOCHE_REGISTER(BearTrapScript, engine::Field("bloodScreen", &BearTrapScript::bloodScreen),
               engine::Field("animator", &BearTrapScript::animator),
               engine::Field("characterController", &BearTrapScript::characterController).Required(),
               engine::Field("unlinkIt", &BearTrapScript::unlinkIt),
               engine::Field("triggerTrap", &BearTrapScript::triggerTrap),
               engine::Field("trapUnActivated", &BearTrapScript::trapUnActivated),
               engine::Field("trapActivationDelay", &BearTrapScript::trapActivationDelay),
               engine::Field("trapDeactivationDelay", &BearTrapScript::trapDeactivationDelay),
               engine::Field("trapActivated", &BearTrapScript::trapActivated))

NOCHE_REGISTER(BearTrapActivate,
               engine::Field("characterController", &BearTrapActivate::characterController).Required(),
               engine::Field("animator", &BearTrapActivate::animator),
               engine::Field("uiButton", &BearTrapActivate::uiButton),
               engine::Field("disableDuration", &BearTrapActivate::disableDuration),
               engine::Field("isDisabled", &BearTrapActivate::isDisabled),
               engine::Field("disableTimer", &BearTrapActivate::disableTimer))

NOCHE_REGISTER(TrapScript, engine::Field("bearTraps", &TrapScript::bearTraps),
               engine::Field("minActivationDelay", &TrapScript::minActivationDelay),
               engine::Field("maxActivationDelay", &TrapScript::maxActivationDelay))

}  // namespace noche
