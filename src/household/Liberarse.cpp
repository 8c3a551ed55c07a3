/*
 * Shows and hides the objects of a struggle sequence, partly by polling and partly on button
 * presses. The watchers read a marker object's state each frame and pass it on to the object they
 * control. The button classes share BotonDeLiberarse, which subscribes in Start and hands each
 * press to the subclass's Pulsado. Both kinds switch objects through Mostrar.
 */
#include "household/Liberarse.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace noche {

namespace {

// Compares with the object's own flag, so a watcher calling this each frame calls SetActive only
// on a change. Null is accepted: unset fields and empty list entries are skipped.
void Mostrar(engine::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

void InteractFree::Start() {
    Mostrar(struggleObject, false);
}

void InteractFree::OnButtonPress() {
    Mostrar(struggleObject, true);
}

void InteractFreeController::Update() {
    if (InteractFreeStart) Mostrar(InteractFree, InteractFreeStart->activeInHierarchy());
}

// Only ever turns the object on; when the marker goes inactive the object stays as it is.
void StartInteractGetAway::Update() {
    if (FreeStart && FreeStart->activeInHierarchy()) Mostrar(InteractFree, true);
}

// The opposite half of StartInteractGetAway. If both control the same object, their markers must
// not be active together, or each would undo the other every frame.
void EndInteractGetAway::Update() {
    if (FreeEnd && FreeEnd->activeInHierarchy()) Mostrar(InteractFree, false);
}

void BotonDeLiberarse::Start() {
    if (!button) return;
    // The lambda holds its own shared copy of the flag, which therefore outlives this component;
    // `this` is used only after the flag reads true.
    button->onClick.AddListener([this, vivo = vivo_] {
        if (*vivo) Pulsado();
    });
}

void BotonDeLiberarse::OnDestroy() {
    *vivo_ = false;
}

void MiddleOfFree::Pulsado() {
    Mostrar(Mid1, false);
    Mostrar(MidCont, true);
}

// The off list runs last, so an object in both lists ends up off.
void GetFreeButton::Pulsado() {
    for (engine::GameObject* g : objectsToTurnOn) Mostrar(g, true);
    for (engine::GameObject* g : objectsToTurnOff) Mostrar(g, false);
}

// Hides the base Start, so it has to call it, or the button would never be listened to.
void InteractGetAway1::Start() {
    if (!animator) engine::Log::Error("Please assign the Animator component in the inspector");
    BotonDeLiberarse::Start();
}

void InteractGetAway1::Pulsado() {
    // Nothing here resets the flag, so only the first press acts.
    if (isActivated) return;
    isActivated = true;
    // Despite the list's name, its objects are switched off.
    for (engine::GameObject* g : objectsToActivate) Mostrar(g, false);
    if (animator) animator->Play("Struggle_recover");
}

NOCHE_REGISTER(InteractFree, engine::Field("struggleObject", &InteractFree::struggleObject),
               engine::Operation("OnButtonPress", &InteractFree::OnButtonPress))
NOCHE_REGISTER(InteractFreeController,
               engine::Field("InteractFreeStart", &InteractFreeController::InteractFreeStart),
               engine::Field("InteractFree", &InteractFreeController::InteractFree))
NOCHE_REGISTER(StartInteractGetAway, engine::Field("FreeStart", &StartInteractGetAway::FreeStart),
               engine::Field("InteractFree", &StartInteractGetAway::InteractFree))
NOCHE_REGISTER(EndInteractGetAway, engine::Field("FreeEnd", &EndInteractGetAway::FreeEnd),
               engine::Field("InteractFree", &EndInteractGetAway::InteractFree))
NOCHE_REGISTER(MiddleOfFree, engine::Field("Mid1", &MiddleOfFree::Mid1),
               engine::Field("MidCont", &MiddleOfFree::MidCont),
               engine::Field("button", &MiddleOfFree::button))
NOCHE_REGISTER(GetFreeButton, engine::Field("objectsToTurnOn", &GetFreeButton::objectsToTurnOn),
               engine::Field("objectsToTurnOff", &GetFreeButton::objectsToTurnOff),
               engine::Field("button", &GetFreeButton::button))
NOCHE_REGISTER(InteractGetAway1, engine::Field("button", &InteractGetAway1::button),
               engine::Field("objectsToActivate", &InteractGetAway1::objectsToActivate),
               engine::Field("animator", &InteractGetAway1::animator),
               engine::Field("isActivated", &InteractGetAway1::isActivated))

}  // namespace noche
