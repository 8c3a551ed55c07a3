/*
 * Runs the endings by switching scene objects on and off and announcing the ones that have a name
 * through FinalDeLaNoche events. The two trigger-volume bases hold the logic and ask their
 * subclasses, through objeto, final and mano, which object to switch and what to announce. The
 * other behaviours either act once from Start or poll a condition in Update. Since Update runs
 * again every frame, the watchers that announce an ending keep a dicho_ flag so that the event
 * goes out once.
 */
#include "household/Finales.h"

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RawImage.h"
#include "game/Eventos.h"

namespace noche {

namespace {

// Skips a null object and one already in the wanted state, so a caller can repeat it every frame
// without calling SetActive again. It compares the object's own flag, not whether its parents are
// active.
void Mostrar(engine::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

void VolumenDeFinal::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    engine::GameObject* g = objeto();
    if (!g) return;
    // Read before Mostrar changes it: the object's own active flag doubles as the mark that this
    // finale has begun, so walking in again while it is shown announces nothing.
    const bool nuevo = !g->activeSelf();
    Mostrar(g, true);
    // A subclass that leaves final() null, as CutsceneStart does, shows its object without an
    // event.
    if (nuevo && final()) world().events().Emit(FinalDeLaNoche{final()});
}

void ManoEnElVolumen::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Jugador")) Mostrar(mano(), true);
}

void ManoEnElVolumen::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Jugador")) Mostrar(mano(), false);
}

void SecretEndingScript::Start() {
    Mostrar(vorlaParent, false);
    Mostrar(kessalyMom, true);
    world().events().Emit(FinalDeLaNoche{"secret"});
}

void StartEnd::Update() {
    if (!rigidbody || rigidbody->isKinematic()) return;
    Mostrar(goodEndingObject, true);
    if (animator && !animator->enabled()) animator->setEnabled(true);
    // This point is reached on every frame after the body is released. The object and the animator
    // are switched back on if something turned them off, but the event is sent once.
    if (!dicho_) {
        dicho_ = true;
        world().events().Emit(FinalDeLaNoche{"good"});
    }
}

void StartFinal2::Start() {
    // An animator already assigned wins; the one on ironDoors is only the fallback.
    if (!animator && ironDoors) animator = ironDoors->GetComponent<engine::Animator>();
}

void StartFinal2::Update() {
    // The picture being visible, parents included, is what arms the press; at any other time input
    // is ignored.
    if (!rawImage || !rawImage->gameObject().activeInHierarchy()) return;
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    // On a phone the press is a finger's; on a keyboard the use key's (the pad's A holds it too).
    bool pulsado = input->GetMouseButtonDown(0) || input->GetKeyDown("E");
    // Stops at the first finger that came down this frame. A finger held since an earlier frame is
    // no longer in Began, so it does not count.
    for (int i = 0; i < input->touchCount() && !pulsado; ++i)
        pulsado = input->GetTouch(i).phase == engine::TouchPhase::Began;
    if (!pulsado) return;
    if (animator) animator->setEnabled(true);
    // Hiding the picture makes the check at the top fail, so further presses do nothing until it
    // is shown again.
    rawImage->gameObject().SetActive(false);
}

void EndingScript::LoadMenuScene() {
    world().scenes().LoadScene("Menu");
}

void EndScript::Update() {
    // activeInHierarchy also takes the parents into account, so an object switched on under an
    // inactive parent does not load the menu.
    if (triggerObject && triggerObject->activeInHierarchy()) world().scenes().LoadScene("Menu");
}

void ModeActivate::Start() {
    Invoke(&ModeActivate::Activar, activationDelay);
}

// Also registered as an operation, so it can be run ahead of the delay; the delayed call then
// changes nothing if the object is still active.
void ModeActivate::Activar() {
    Mostrar(targetObject, true);
}

void RivenDie::Update() {
    // StopTimer pauses the count without clearing it: with the default threshold of 35, 20 s run
    // before a stop leave 15 s to go after the next StartTimer.
    if (isTimerActive) timer += world().time().deltaTime();
    // Tested even while the timer is stopped, so a count that has reached the threshold keeps the
    // ragdoll and the screen shown.
    if (timer < timerThreshold) return;
    Mostrar(ragdoll, true);
    Mostrar(gameOverScreen, true);
    if (!dicho_) {
        dicho_ = true;
        world().events().Emit(FinalDeLaNoche{"game_over"});
    }
}

void StartHit::Start() {
    // The starting position is kept because each step blends from it; blending from the camera's
    // current position would not give an even speed.
    if (camera) desde_ = camera->position();
}

void StartHit::Update() {
    if (llego_ || !camera || !point) return;
    pasado_ += world().time().deltaTime();
    // The last step lands exactly on `point`. Without it a late frame would overshoot: 5.1 s over
    // 5 s gives a blend factor of 1.02.
    if (pasado_ >= kDuracion) {
        camera->setPosition(point->position());
        llego_ = true;
        return;
    }
    // `point` is read again each frame, so the push follows it if it moves. At 2.5 s the factor is
    // 0.5, halfway between the two.
    camera->setPosition(glm::mix(desde_, point->position(), pasado_ / kDuracion));
}

NOCHE_REGISTER(FinalStarted, engine::Field("basementEnd", &FinalStarted::basementEnd))
NOCHE_REGISTER(ExtremeEndingScript, engine::Field("targetObject", &ExtremeEndingScript::targetObject))
NOCHE_REGISTER(CutsceneStart, engine::Field("Cutscene", &CutsceneStart::Cutscene))
NOCHE_REGISTER(OpenIronDoors, engine::Field("HandFinal", &OpenIronDoors::HandFinal))
NOCHE_REGISTER(OpenBoxEnd, engine::Field("handObject", &OpenBoxEnd::handObject))
NOCHE_REGISTER(SecretEndingScript, engine::Field("vorlaParent", &SecretEndingScript::vorlaParent),
               engine::Field("kessalyMom", &SecretEndingScript::kessalyMom))
NOCHE_REGISTER(StartEnd, engine::Field("rigidbody", &StartEnd::rigidbody),
               engine::Field("goodEndingObject", &StartEnd::goodEndingObject),
               engine::Field("animator", &StartEnd::animator))
NOCHE_REGISTER(StartFinal2, engine::Field("ironDoors", &StartFinal2::ironDoors),
               engine::Field("rawImage", &StartFinal2::rawImage),
               engine::Field("animator", &StartFinal2::animator))
NOCHE_REGISTER(EndingScript, engine::Operation("LoadMenuScene", &EndingScript::LoadMenuScene))
NOCHE_REGISTER(EndScript, engine::Field("triggerObject", &EndScript::triggerObject),
               engine::Field("menuSceneName", &EndScript::menuSceneName))
NOCHE_REGISTER(ModeActivate, engine::Field("targetObject", &ModeActivate::targetObject),
               engine::Field("activationDelay", &ModeActivate::activationDelay),
               engine::Operation("Activar", &ModeActivate::Activar))
NOCHE_REGISTER(RivenDie, engine::Field("targetObject", &RivenDie::targetObject),
               engine::Field("timerThreshold", &RivenDie::timerThreshold),
               engine::Field("ragdoll", &RivenDie::ragdoll),
               engine::Field("gameOverScreen", &RivenDie::gameOverScreen),
               engine::Field("timer", &RivenDie::timer),
               engine::Field("isTimerActive", &RivenDie::isTimerActive),
               engine::Operation("StartTimer", &RivenDie::StartTimer),
               engine::Operation("StopTimer", &RivenDie::StopTimer))
NOCHE_REGISTER(StartHit, engine::Field("point", &StartHit::point), engine::Field("camera", &StartHit::camera))

}  // namespace noche
