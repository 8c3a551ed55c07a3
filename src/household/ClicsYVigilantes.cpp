/*
 * Switches, moves or spawns scene objects wired in through registered fields, in answer to a
 * click, to a state polled in Update, or to the first frame. Poner is the shared on/off step and
 * lets an unset object pass silently. Paired components such as PlayDreamers and UnplayDreamers,
 * or ActivateTarget and DisableTarget, run one base method and differ only in a bool fixed by
 * their constructors. Delayed steps go through Invoke or InvokeRepeating, with a flag in the
 * component keeping a second timer from starting while a ragdoll is out or a freeze lasts.
 */
#include "household/ClicsYVigilantes.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

NOCHE_ENUM_NAMES(noche::DesactivarElementos::Tipo, "Tipo1", "Tipo2")

namespace noche {

namespace {
// A field left empty is skipped here, so callers hand over their pointers unchecked.
void Poner(engine::GameObject* g, bool visible) {
    if (g) g->SetActive(visible);
}
}  // namespace

// With reproducir_ true the song and handOff show and handOn hides; with false all three are
// reversed. Nothing is toggled, so a repeated click gives the same result.
void ClicDeCancion::OnRawImageClick() {
    Poner(song, reproducir_);
    Poner(handOff, reproducir_);
    Poner(handOn, !reproducir_);
}

void RadioSongPlay::Start() {
    // Without a song, whatever audioSource the registered field holds stays in use.
    if (song) audioSource = song->GetComponent<engine::AudioSource>();
}

void RadioSongPlay::OnRawImageClick() {
    isSongPlaying = !isSongPlaying;
    // The source follows the flag, not its own state, so one that began out of step with
    // isSongPlaying falls in line at the first click.
    if (audioSource) audioSource->setEnabled(isSongPlaying);
}

void EnabledOrDisabled::Trigger() {
    if (pic) pic->SetActive(!pic->activeInHierarchy());
}

void PantryDoorOn::Activate() {
    Poner(targetObject, false);
}

void FreezeButton::Start() {
    if (!button) return;
    alive_ = std::make_shared<bool>(true);
    // The lambda holds its own reference to the flag, so the bool outlives the component and can
    // still be read after OnDestroy has set it to false. `this` is touched only while it reads
    // true.
    button->onClick.AddListener([this, alive = alive_] {
        if (*alive) Click();
    });
}

void FreezeButton::OnDestroy() {
    // alive_ is still null if Start found no button or never ran.
    if (alive_) *alive_ = false;
}

void FreezeButton::Click() {
    isFrozen = !isFrozen;
    // Objects take the new flag rather than flipping their own state, so a list that was partly
    // shown comes out uniform.
    for (engine::GameObject* g : objectsToFreeze) Poner(g, isFrozen);
}

void TobrikChangeEnemyTarget::ChangeTarget() {
    if (!targetToChange || !newTarget) {
        engine::Log::Warning("Please set both targetToChange and newTarget variables in the inspector.");
        return;
    }
    targetToChange = newTarget;
    engine::Log::Info("Target changed to: " + newTarget->gameObject().name());
}

void DesactivarElementos::Start() {
    // Drops whatever the registered field brought in, so a press reaches just the renderers found
    // here, with no duplicates.
    render.clear();
    for (engine::MeshRenderer* r : world().FindObjectsOfType<engine::MeshRenderer>()) render.push_back(r);
}

void DesactivarElementos::OnPointerDown(const engine::PointerEvent&) {
    for (engine::MeshRenderer* r : render) {
        if (!r) continue;
        // Each renderer flips from its own state, so a scene with some on and some off comes out
        // swapped, not uniform. The other branch keeps no copy of the materials, so a second press
        // cannot bring them back.
        if (tipo == Tipo::Tipo1)
            r->setEnabled(!r->enabled());
        else
            r->materials.clear();
    }
}

void RagdollActivate::Start() {
    Poner(playerRagdoll, false);
}

void RagdollActivate::Update() {
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    // isRagdollActive holds off further presses until Quitar clears it, which keeps this component
    // to one copy at a time.
    if (!input || !playerRagdoll || isRagdollActive || !input->GetKeyDown("Space")) return;
    ragdollInstance = world().Instantiate(*playerRagdoll, transform().position(), transform().rotation());
    // Start hid the template, so the copy is switched on explicitly.
    ragdollInstance->SetActive(true);
    isRagdollActive = true;
    Invoke(&RagdollActivate::Quitar, timerDuration);
}

// Runs timerDuration after the drop, 2 s by default. Clearing the flag lets Space work again, and
// clearing the pointer leaves no reference to the destroyed copy.
void RagdollActivate::Quitar() {
    if (ragdollInstance) world().Destroy(ragdollInstance);
    ragdollInstance = nullptr;
    isRagdollActive = false;
}

void movHead::Start() {
    // The zero delay sets the first picture at once instead of leaving the scene's own one up for
    // kGiro.
    InvokeRepeating(&movHead::Girar, 0.0f, kGiro);
}

void movHead::Girar() {
    // The picture is chosen before the flip: headMove starting false gives headR first, headL at
    // 10 s and headR again at 20 s.
    if (head) head->sprite = headMove ? headL : headR;
    headMove = !headMove;
}

void ActivateSound::Start() {
    if (objectWithAnimator) animator = objectWithAnimator->GetComponent<engine::Animator>();
}

void ActivateSound::Update() {
    if (!animator || !audioSource) return;
    const bool controlador = animator->enabled();
    // Writes only when the two states match, which leaves them opposite, so the next frame has
    // nothing to do until one of them changes.
    if (controlador == audioSource->enabled()) audioSource->setEnabled(!controlador);
}

void DeleteCollider::Update() {
    // Works one way: the door object is hidden while point shows, and point going off does not
    // bring it back.
    if (point && point->activeInHierarchy()) Poner(pantryDoorSafe, false);
}

void FixSK::Update() {
    if (!safeKey || !safeKeyInHand) return;
    const bool visible = !safeKeyInHand->activeInHierarchy();
    // SetActive changes the key's own flag, so that flag is compared. Under a hidden parent
    // activeInHierarchy would stay false and the call would repeat every frame.
    if (safeKey->activeSelf() != visible) safeKey->SetActive(visible);
}

void WaitShootTime::Update() {
    if (!freezeEffect) return;
    if (!freezeEffect->activeInHierarchy()) {
        isFrozen = false;  // the next freeze takes the button away again
        return;
    }
    // Marks this freeze as handled; without it every frame would hide the button again and start
    // another timer.
    if (isFrozen) return;
    isFrozen = true;
    Poner(shootBtn, false);
    // The timer does not watch freezeEffect: after a 3 s freeze the button still waits out the
    // full 7 s.
    Invoke(&WaitShootTime::MostrarBoton, kSinDisparo);
}

void WaitShootTime::MostrarBoton() {
    Poner(shootBtn, true);
}

void ItemsMovingCamera::Update() {
    if (!cameraTransform || !itemsTransform) return;
    // A long frame would carry the items past the camera: the step never goes beyond it.
    const float t = std::clamp(moveSpeed * world().time().deltaTime(), 0.0f, 1.0f);
    // The step is a share of the remaining gap, so the items slow as they close in: at moveSpeed 1
    // a 0.02 s frame covers 2% of it, while a 1.5 s frame is held at t = 1 and lands on the
    // camera.
    itemsTransform->setPosition(glm::mix(itemsTransform->position(), cameraTransform->position(), t));
}

void ListaAlEmpezar::Start() {
    for (engine::GameObject* g : objetos) Poner(g, mostrar_);
}

void ItemsSpawn::Start() {
    if (items.empty()) return;
    // The draw is used directly as an index, so it relies on Range leaving out its upper bound:
    // three items give 0, 1 or 2. An empty list has already returned, having nothing to index.
    const int i = world().random().Range(0, static_cast<int>(items.size()));
    Poner(items[static_cast<std::size_t>(i)], true);
}

void EncenderAlEmpezar::Start() {
    if (!targetObject) {
        engine::Log::Error("Target object is null. Please assign a target object in the inspector.");
        return;
    }
    // encender_ comes from the subclass: true for ActivateTarget, false for DisableTarget.
    targetObject->setEnabled(encender_);
}

// The quoted names need not match the members: furnitureObjects, locks and CameraJumpscare all
// bind to ListaAlEmpezar::objetos. Renaming a member leaves its quoted name as it was.
NOCHE_REGISTER(PlayDreamers, engine::Field("song", &ClicDeCancion::song),
               engine::Field("handOn", &ClicDeCancion::handOn),
               engine::Field("handOff", &ClicDeCancion::handOff),
               engine::Operation("OnRawImageClick", &ClicDeCancion::OnRawImageClick))
NOCHE_REGISTER(UnplayDreamers, engine::Field("song", &ClicDeCancion::song),
               engine::Field("handOff", &ClicDeCancion::handOff),
               engine::Field("handOn", &ClicDeCancion::handOn),
               engine::Operation("OnRawImageClick", &ClicDeCancion::OnRawImageClick))
NOCHE_REGISTER(RadioSongPlay, engine::Field("song", &RadioSongPlay::song),
               engine::Field("audioSource", &RadioSongPlay::audioSource),
               engine::Field("isSongPlaying", &RadioSongPlay::isSongPlaying),
               engine::Operation("OnRawImageClick", &RadioSongPlay::OnRawImageClick))
NOCHE_REGISTER(EnabledOrDisabled, engine::Field("pic", &EnabledOrDisabled::pic),
               engine::Operation("Trigger", &EnabledOrDisabled::Trigger))
NOCHE_REGISTER(PantryDoorOn, engine::Field("targetObject", &PantryDoorOn::targetObject),
               engine::Operation("Activate", &PantryDoorOn::Activate))
NOCHE_REGISTER(FreezeButton, engine::Field("button", &FreezeButton::button),
               engine::Field("objectsToFreeze", &FreezeButton::objectsToFreeze),
               engine::Field("isFrozen", &FreezeButton::isFrozen))
NOCHE_REGISTER(TobrikChangeEnemyTarget,
               engine::Field("targetToChange", &TobrikChangeEnemyTarget::targetToChange),
               engine::Field("newTarget", &TobrikChangeEnemyTarget::newTarget),
               engine::Operation("ChangeTarget", &TobrikChangeEnemyTarget::ChangeTarget))
NOCHE_REGISTER(DesactivarElementos, engine::Field("tipo", &DesactivarElementos::tipo),
               engine::Field("render", &DesactivarElementos::render))
NOCHE_REGISTER(RagdollActivate, engine::Field("playerRagdoll", &RagdollActivate::playerRagdoll),
               engine::Field("timerDuration", &RagdollActivate::timerDuration),
               engine::Field("ragdollInstance", &RagdollActivate::ragdollInstance),
               engine::Field("isRagdollActive", &RagdollActivate::isRagdollActive))
NOCHE_REGISTER(movHead, engine::Field("headR", &movHead::headR), engine::Field("headL", &movHead::headL),
               engine::Field("head", &movHead::head), engine::Field("headMove", &movHead::headMove))
NOCHE_REGISTER(ActivateSound, engine::Field("objectWithAnimator", &ActivateSound::objectWithAnimator),
               engine::Field("audioSource", &ActivateSound::audioSource),
               engine::Field("animator", &ActivateSound::animator))
NOCHE_REGISTER(DeleteCollider, engine::Field("pantryDoorSafe", &DeleteCollider::pantryDoorSafe),
               engine::Field("point", &DeleteCollider::point))
NOCHE_REGISTER(FixSK, engine::Field("safeKey", &FixSK::safeKey),
               engine::Field("safeKeyInHand", &FixSK::safeKeyInHand))
NOCHE_REGISTER(WaitShootTime, engine::Field("freezeEffect", &WaitShootTime::freezeEffect),
               engine::Field("shootBtn", &WaitShootTime::shootBtn),
               engine::Field("isFrozen", &WaitShootTime::isFrozen))
NOCHE_REGISTER(ItemsMovingCamera, engine::Field("cameraTransform", &ItemsMovingCamera::cameraTransform),
               engine::Field("itemsTransform", &ItemsMovingCamera::itemsTransform),
               engine::Field("moveSpeed", &ItemsMovingCamera::moveSpeed))
NOCHE_REGISTER(FurnitureRemove, engine::Field("furnitureObjects", &ListaAlEmpezar::objetos))
NOCHE_REGISTER(StartLocks, engine::Field("locks", &ListaAlEmpezar::objetos))
NOCHE_REGISTER(CameraJumpscareMom, engine::Field("CameraJumpscare", &ListaAlEmpezar::objetos))
NOCHE_REGISTER(ItemsSpawn, engine::Field("items", &ItemsSpawn::items))
NOCHE_REGISTER(ActivateTarget, engine::Field("targetObject", &EncenderAlEmpezar::targetObject))
NOCHE_REGISTER(DisableTarget, engine::Field("targetObject", &EncenderAlEmpezar::targetObject))
NOCHE_REGISTER(coffinEyes)
NOCHE_REGISTER(Mirar, engine::Field("objetivo", &Mirar::objetivo),
               engine::Field("suavidad", &Mirar::suavidad))
NOCHE_REGISTER(NPCMovement)
NOCHE_REGISTER(ControladorPrimeraPersona)
NOCHE_REGISTER(SetRotationHead)

}  // namespace noche
