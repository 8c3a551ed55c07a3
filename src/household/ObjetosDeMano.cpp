#include "household/ObjetosDeMano.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Eventos.h"

NOCHE_ENUM_NAMES(noche::ItemType, "Box", "Test", "Message", "Key", "gun", "patron")

namespace noche {

namespace {
void Mostrar(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// A hand button shown by its volume is ready for a tap again: the tap that used it switched its widget off.
void MostrarMano(engine::GameObject* g, bool on) {
    if (!g) return;
    g->SetActive(on);
    if (auto* widget = g->GetComponent<engine::RawImage>(); widget && on) widget->setEnabled(true);
}

// A tap anywhere while the hand widget is on (or E, the keyboard's and the pad's take, so the night
// plays without touching); the widget goes off with it, so the next use needs its volume to show it again.
bool ToqueConMano(const engine::Behaviour& b, engine::RawImage* rawImage) {
    if (!rawImage || !rawImage->isActiveAndEnabled()) return false;
    const engine::Input* input = b.world().GetSubsystem<engine::Input>();
    if (!input || !(ToquePrimario(*input) || input->GetKeyDown("E"))) return false;
    rawImage->setEnabled(false);
    return true;
}
}  // namespace

bool ToquePrimario(const engine::Input& input) {
    if (input.GetMouseButtonDown(0)) return true;
    return input.touchCount() == 1 && input.GetTouch(0).phase == engine::TouchPhase::Began;
}

void GetBasementKey::OnTriggerEnter(engine::Collider& other) {
    if (jugador && &other.gameObject() == jugador) MostrarMano(manoObject, true);
}

void GetBasementKey::OnTriggerExit(engine::Collider& other) {
    if (jugador && &other.gameObject() == jugador) Mostrar(manoObject, false);
}

void GetBasementKey1::Update() {
    if (!ToqueConMano(*this, rawImage)) return;
    isHandActive = !isHandActive;
    Mostrar(handObject, isHandActive);
    // Taken, it leaves its place; put back, it is there again.
    Mostrar(inPlaceObject, !isHandActive);
    if (isHandActive) {
        Mostrar(triggerActiveLucke, true);
        world().events().Emit(ObjetoTomado{gameObject().name(), typeName()});
    } else {
        Mostrar(noHandObject, true);
        Mostrar(itemsDisableObject, true);
    }
}

void GBK2::Update() {
    if (!ToqueConMano(*this, rawImage)) return;
    isHandActive = !isHandActive;
    Mostrar(handObject, isHandActive);
    Mostrar(inPlaceObject, !isHandActive);
    if (isHandActive) world().events().Emit(ObjetoTomado{gameObject().name(), typeName()});
}

void LukeOpen::Start() {
    if (luckeOpenObject) anim_ = luckeOpenObject->GetComponent<engine::Animator>();
}

void LukeOpen::Update() {
    if (!ToqueConMano(*this, rawImage)) return;
    if (anim_) anim_->setEnabled(true);
    Mostrar(inHandObject, false);
}

void GetHandScript::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Jugador")) MostrarMano(objectToActivate, true);
}

void GetHandScript::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Jugador")) Mostrar(objectToActivate, false);
}

void SpawnSafeKey::Update() {
    if (safeKey && pictureRigidbody && pictureRigidbody->useGravity() && !safeKey->activeSelf())
        safeKey->SetActive(true);
}

void Item::Interaction() {
    // Each kind is tested in turn: a key turns its box's kind, never its own.
    if (type == ItemType::Box) {
        flag = !flag;
        if (auto* a = GetComponentInParent<engine::Animator>()) {
            a->SetBool("Open", flag);
            a->SetBool("Close", !flag);
        }
    }
    // What goes from the house goes into the player's pocket.
    if (type == ItemType::Test || type == ItemType::Key) world().events().Emit(ObjetoTomado{gameObject().name(), typeName()});
    if (type == ItemType::Test) world().Destroy(&gameObject());
    if (type == ItemType::Message && message) message->text = messageText;
    if (type == ItemType::Key) {
        if (obj)
            if (Item* box = obj->GetComponent<Item>()) box->type = ItemType::Box;
        world().Destroy(&gameObject());
    }
}

void Interaction::Update() {
    hit_ = nullptr;
    engine::RaycastHit hit;
    bool etiquetado = false;
    if (auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
        physics && physics->Raycast(transform().position(), transform().forward(), hit, kReach) &&
        hit.collider) {
        hit_ = hit.collider;
        etiquetado = hit.collider->CompareTag("Item");
    }
    // The tag is what shows the indicator; the E key needs an Item behind it.
    if (indicator) indicator->setEnabled(etiquetado);
    if (Item* item = etiquetado ? hit_->GetComponent<Item>() : nullptr) {
        const engine::Input* input = world().GetSubsystem<engine::Input>();
        if (input && input->GetKeyDown("E")) item->Interaction();
        // Its message stays on screen while it is in sight.
        if (item->type == ItemType::Message) return;
    }
    if (messageText) messageText->text.clear();
}

NOCHE_REGISTER(GetBasementKey, engine::Field("jugador", &GetBasementKey::jugador),
               engine::Field("manoObject", &GetBasementKey::manoObject))
NOCHE_REGISTER(GetBasementKey1, engine::Field("handObject", &GetBasementKey1::handObject),
               engine::Field("triggerActiveLucke", &GetBasementKey1::triggerActiveLucke),
               engine::Field("inPlaceObject", &GetBasementKey1::inPlaceObject),
               engine::Field("noHandObject", &GetBasementKey1::noHandObject),
               engine::Field("itemsDisableObject", &GetBasementKey1::itemsDisableObject),
               engine::Field("rawImage", &GetBasementKey1::rawImage))
NOCHE_REGISTER(GBK2, engine::Field("handObject", &GBK2::handObject),
               engine::Field("inPlaceObject", &GBK2::inPlaceObject),
               engine::Field("rawImage", &GBK2::rawImage))
NOCHE_REGISTER(LukeOpen, engine::Field("luckeOpenObject", &LukeOpen::luckeOpenObject),
               engine::Field("rawImage", &LukeOpen::rawImage),
               engine::Field("inHandObject", &LukeOpen::inHandObject))
NOCHE_REGISTER(GetHandScript, engine::Field("objectToActivate", &GetHandScript::objectToActivate))
NOCHE_REGISTER(SpawnSafeKey, engine::Field("safeKey", &SpawnSafeKey::safeKey),
               engine::Field("pictureRigidbody", &SpawnSafeKey::pictureRigidbody))
NOCHE_REGISTER(Item, engine::Field("type", &Item::type), engine::Field("message", &Item::message),
               engine::Field("messageText", &Item::messageText), engine::Field("obj", &Item::obj))
NOCHE_REGISTER(Interaction, engine::Field("indicator", &Interaction::indicator),
               engine::Field("messageText", &Interaction::messageText))

}  // namespace noche
