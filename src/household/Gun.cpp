#include "household/Gun.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/Camara.h"
#include "game/Eventos.h"
#include "game/Layers.h"
#include "household/ChaseBrain.h"

namespace noche {

namespace {
// What a shot can hit: not the player holding the gun, not what asks to be passed by rays, and not the
// trigger volumes that start hunts and music (the bullet would stop on air).
constexpr std::uint32_t kShotMask = ~(mascara::Jugador | mascara::IgnoreRaycast);

bool Pressed(const engine::Input& input) {
    if (input.GetMouseButtonDown(0)) return true;
    // A finger is the pointer when it is the only one: the first to come down.
    return input.touchCount() == 1 && input.GetTouch(0).phase == engine::TouchPhase::Began;
}
}  // namespace

void Gun::Start() {
    engine::GameObject* camera = world().FindWithTag("MainCamera");
    if (!camera)
        if (auto* c = world().FindObjectOfType<Camara>(true)) camera = &c->gameObject();
    mySource = camera ? camera->GetComponent<engine::AudioSource>() : nullptr;
    ShowCounter();
}

void Gun::Update() {
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (input && Pressed(*input)) Shoot();
}

void Gun::Shoot() {
    if (quantityPatron > 0) {
        if (mySource && myClip) mySource->PlayOneShot(myClip);
        --quantityPatron;
        std::string_view hitTag = "none";
        engine::RaycastHit hit;
        if (auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
            physics &&
            physics->Raycast(transform().position(), transform().forward(), hit, kReach, kShotMask,
                             engine::QueryTriggers::Ignore) &&
            hit.collider) {
            engine::GameObject& body = hit.collider->gameObject();
            hitTag = body.tag();
            // Any brain of the family: the grandfather's hostile body is tagged "Enemy" too.
            if (body.CompareTag("Enemy"))
                if (auto* brain = body.GetComponentInParent<ChaseBrain>()) brain->Death();
        }
        world().events().Emit(Disparo{ArmaDisparada::Gun, hitTag});
        if (quantityPatron > 0) {
            ShowCounter();
            return;
        }
    }
    if (mySource && myClip1) mySource->PlayOneShot(myClip1);
    ShowCounter();
}

void Gun::ShowCounter() {
    if (patronCounter) patronCounter->text = std::to_string(quantityPatron);
}

NOCHE_REGISTER(Gun, engine::Field("myClip", &Gun::myClip), engine::Field("myClip1", &Gun::myClip1),
               engine::Field("quantityPatron", &Gun::quantityPatron),
               engine::Field("patronCounter", &Gun::patronCounter), engine::Operation("Shoot", &Gun::Shoot))

}  // namespace noche
