/*
 * Runs hiding places by switching scene objects on and off, and reports through Escondido events,
 * with false when the player hides and true when they are found. The button components share a
 * base that leads both a click and a key press through onClick into Click. The bed components meet
 * through scene state rather than calls: an active under-bed camera is what marks a hidden player,
 * for HitUnderBed and DescubiertoBajoLaCama alike. BedButtons and UnderTable also hide what they
 * show in OnDisable, since a volume that is switched off gets no exit.
 */
#include "household/Escondites.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/Eventos.h"
#include "game/Servicio.h"
#include "household/NocheHogar.h"

namespace noche {

namespace {
// Scene references may be unset; null is skipped here, so callers need not check.
void Mostrar(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void Mostrar(const std::vector<engine::GameObject*>& gs, bool on) {
    for (engine::GameObject* g : gs) Mostrar(g, on);
}
}  // namespace

void ClicDeBoton::Start() {
    engine::Button* b = boton();
    if (!b) return;
    alive_ = std::make_shared<bool>(true);
    // The lambda holds its own share of the flag, so it can still read it after this component is
    // gone and return before touching the component.
    b->onClick.AddListener([this, alive = alive_] {
        if (*alive) Click();
    });
}

void ClicDeBoton::OnEnable() {
    // Runs at each enabling, so the skipped frame applies every time the component comes back, not
    // just the first.
    listo_ = false;
}

void ClicDeBoton::Update() {
    if (tecla.empty()) return;
    if (!listo_) {
        // Without this skipped frame, two buttons sharing a key could both answer one press: the
        // first click shows the second button, whose Update may still see the key as just pressed.
        listo_ = true;
        return;
    }
    engine::Button* b = boton();
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    // Invoking onClick instead of calling Click directly also runs the button's other listeners.
    if (b && b->interactable && input && input->GetKeyDown(tecla)) b->onClick.Invoke();
}

void ClicDeBoton::OnDestroy() {
    // alive_ is null if Start never ran or found no button.
    if (alive_) *alive_ = false;
}

void BedButtons::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Jugador")) Mostrar(uiObjects, true);
}

void BedButtons::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Jugador")) Mostrar(uiObjects, false);
}

void BedButtons::OnDisable() {
    Mostrar(uiObjects, false);
}

engine::Button* BedButtonHideOut::boton() const {
    return GetComponent<engine::Button>();
}

void BedButtonHideOut::Click() {
    Mostrar(camInBed, true);
    Mostrar(bedButtonUnHide, true);
    Mostrar(player, false);
    Mostrar(bedButtonHide, false);
    world().events().Emit(Escondido{"bed", false});
}

engine::Button* BedButtonFromBed::boton() const {
    return GetComponent<engine::Button>();
}

// Undoes the hiding except for bedButtonHide, which is left as it is, and sends no event.
void BedButtonFromBed::Click() {
    Mostrar(player, true);
    Mostrar(camInBed, false);
    Mostrar(bedButtonUnHide, false);
}

void BedScript::ActivateBedCamera() {
    // The flag alone picks the direction, so its starting value must agree with the scene: from
    // false, the first call hides the player and the second brings them back.
    isActivated = !isActivated;
    Mostrar(bedCamera, isActivated);
    Mostrar(jugador, !isActivated);
    if (isActivated) world().events().Emit(Escondido{"bed", false});
}

void HitUnderBed::Update() {
    if (!vorla || !camBed) return;
    const bool cerca = glm::distance(vorla->transform().position(), camBed->transform().position()) <= kReach;
    // Only someone actually under the bed is found: the camera is on while the player hides.
    const bool encontrado = cerca && camBed->activeInHierarchy();
    if (cerca) {
        // Being near is enough for this and the pose, whether or not anyone hides there; only the
        // event needs a hidden player.
        Mostrar(onPlayerObject, true);
        if (animator) {
            animator->SetBool("Alerta", false);
            animator->SetBool("Caminar", false);
            animator->SetBool("lookBed", true);
            animator->SetBool("Golpear", false);
        }
    }
    // Sent on the change to found, so staying close sends nothing more. It also fires if the
    // player hides while she is already in reach, and again if they come out and hide once more.
    if (encontrado && !cerca_) world().events().Emit(Escondido{"bed", true});
    cerca_ = encontrado;
}

void OffBedButton::Update() {
    if (!animator) return;
    // The controller's parameters decide which scheme is read. An Estado other than 0 or 2 leaves
    // the volumes as they were.
    if (animator->runtimeAnimatorController && animator->runtimeAnimatorController->FindParameter("Estado")) {
        const int estado = animator->GetInteger("Estado");
        if (estado == 2)
            Mostrar(bedTriggers, false);
        else if (estado == 0)
            Mostrar(bedTriggers, true);
        return;
    }
    const bool golpea = animator->GetBool("Golpear");
    // Both cases need Golpear; without it nothing changes. Run is tested first, so it wins if
    // Caminar is set too.
    if (golpea && animator->GetBool("Run"))
        Mostrar(bedTriggers, false);
    else if (golpea && animator->GetBool("Caminar"))
        Mostrar(bedTriggers, true);
}

void UnderTable::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    Mostrar(underTableObject, true);
    // Only entering is reported; leaving just hides the object.
    world().events().Emit(Escondido{"table", false});
}

void UnderTable::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Jugador")) Mostrar(underTableObject, false);
}

void UnderTable::OnDisable() {
    Mostrar(underTableObject, false);
}

void EnableUnderTables::Update() {
    if (!characterController || !undertables) return;
    const float h = characterController->height();
    // With heights of 1 and 2, 1.005 counts as crouched and 1.995 as standing, while 1.5 keeps the
    // last state.
    if (std::abs(h - crouchedHeight) <= kSettled)
        Mostrar(undertables, true);
    else if (std::abs(h - standingHeight) <= kSettled)
        Mostrar(undertables, false);
}

void DescubiertoBajoLaCama::Update() {
    if (camara && camara->activeInHierarchy()) {
        // The player is brought back before the loss is declared. Turning the camera off also ends
        // the hidden state that HitUnderBed checks, so its event can fire again at a later hiding.
        Mostrar(jugador, true);
        Mostrar(camara, false);
        Mostrar(botonSalir, false);
        if (NocheHogar* noche = servicio<NocheHogar>(*this)) noche->Perder(noche->nombrePerseguidor);
    }
    // Runs in either case, so each showing lasts for a single Update.
    gameObject().SetActive(false);
}

void HideButtons::Click() {
    Mostrar(objectsToDisable, false);
}

void UnHideButtons::Click() {
    Mostrar(objectsToEnable, true);
}

// Of the button components, only the two bed buttons register tecla; in HideButtons and
// UnHideButtons it stays empty, and the key unused, unless code sets it.
NOCHE_REGISTER(BedButtons, engine::Field("uiObjects", &BedButtons::uiObjects))
NOCHE_REGISTER(BedButtonHideOut, engine::Field("camInBed", &BedButtonHideOut::camInBed),
               engine::Field("bedButtonUnHide", &BedButtonHideOut::bedButtonUnHide),
               engine::Field("player", &BedButtonHideOut::player),
               engine::Field("bedButtonHide", &BedButtonHideOut::bedButtonHide),
               engine::Field("tecla", &ClicDeBoton::tecla))
NOCHE_REGISTER(BedButtonFromBed, engine::Field("player", &BedButtonFromBed::player),
               engine::Field("camInBed", &BedButtonFromBed::camInBed),
               engine::Field("bedButtonUnHide", &BedButtonFromBed::bedButtonUnHide),
               engine::Field("tecla", &ClicDeBoton::tecla))
NOCHE_REGISTER(BedScript, engine::Field("bedCamera", &BedScript::bedCamera),
               engine::Field("jugador", &BedScript::jugador),
               engine::Field("isActivated", &BedScript::isActivated),
               engine::Operation("ActivateBedCamera", &BedScript::ActivateBedCamera))
NOCHE_REGISTER(HitUnderBed, engine::Field("vorla", &HitUnderBed::vorla),
               engine::Field("camBed", &HitUnderBed::camBed),
               engine::Field("onPlayerObject", &HitUnderBed::onPlayerObject),
               engine::Field("animator", &HitUnderBed::animator))
NOCHE_REGISTER(OffBedButton, engine::Field("animator", &OffBedButton::animator),
               engine::Field("bedTriggers", &OffBedButton::bedTriggers))
NOCHE_REGISTER(UnderTable, engine::Field("underTableObject", &UnderTable::underTableObject))
NOCHE_REGISTER(EnableUnderTables,
               engine::Field("characterController", &EnableUnderTables::characterController),
               engine::Field("undertables", &EnableUnderTables::undertables),
               engine::Field("crouchedHeight", &EnableUnderTables::crouchedHeight),
               engine::Field("standingHeight", &EnableUnderTables::standingHeight))
NOCHE_REGISTER(DescubiertoBajoLaCama, engine::Field("jugador", &DescubiertoBajoLaCama::jugador),
               engine::Field("camara", &DescubiertoBajoLaCama::camara),
               engine::Field("botonSalir", &DescubiertoBajoLaCama::botonSalir))
NOCHE_REGISTER(HideButtons, engine::Field("objectsToDisable", &HideButtons::objectsToDisable),
               engine::Field("button", &HideButtons::button))
NOCHE_REGISTER(UnHideButtons, engine::Field("objectsToEnable", &UnHideButtons::objectsToEnable),
               engine::Field("button", &UnHideButtons::button))

}  // namespace noche
