#include "household/KessalyManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/Eventos.h"
#include "player/FP_CameraLook.h"

namespace noche {

namespace {

constexpr int kRayos = 180;

}  // namespace

void KessalyManager::Start() {
    // The first sight plays the second sound.
    ApplyRandomIntForlookAtSource();
    if (Kessaly) Kessaly->SetActive(false);
    reportedHealth_ = static_cast<int>(std::ceil(std::max(PlayerHealth, 0.0f)));
    StartCoroutine(SpawnaKessalyStart());
}

void KessalyManager::Update() {
    if (!PlayerDead && HealthBar) HealthBar->SetValue(PlayerHealth);
    Drain();
    ToofarChecker();
    SynHanterare();
    KessalyDangerousVisionHandler();
}

void KessalyManager::Drain() {
    const bool draining = TittarDöda && PlayerHealth >= 0.0f && SpelarenTittarPåKessaly;
    if (draining) {
        PlayerHealth -= HealthDecreaseRate * world().time().deltaTime();
        // Once per stretch of looking: a line a frame would bury the console.
        if (!minusWritten_) engine::Log::Info("Minus");
        ReportHealth();
    }
    minusWritten_ = draining;
    if (TittarDöda && PlayerHealth <= 0.0f && !PlayerDead) Die();
}

void KessalyManager::Die() {
    PlayerDead = true;
    if (fP_CameraLook) fP_CameraLook->setEnabled(false);
    if (DeathAnimation) DeathAnimation->Play("PlayerDie");
    PlayerHealth = 0.0f;
    // The bar was set before this frame's drain; it ends on the empty value, not on the last sliver.
    if (HealthBar) HealthBar->SetValue(PlayerHealth);
    ReportHealth();
    for (engine::GameObject* ui : UIsToDisable)
        if (ui) ui->SetActive(false);
    world().events().Emit(MuertePorAparicion{});
}

void KessalyManager::ReportHealth() {
    const int whole = static_cast<int>(std::ceil(std::max(PlayerHealth, 0.0f)));
    if (whole == reportedHealth_) return;
    reportedHealth_ = whole;
    world().events().Emit(SaludAnteAparicion{whole});
}

void KessalyManager::SpawnaKessalyBakomSpelare() {
    EnGångTitta = true;
    if (!Kessaly) return;
    Kessaly->SetActive(true);
    if (KessalySpawn)
        Kessaly->transform().SetPositionAndRotation(KessalySpawn->transform().position(),
                                                    KessalySpawn->transform().rotation());
    world().events().Emit(Aparicion{QueAparicion::Aparecio});
}

void KessalyManager::ApplyRandomIntForlookAtSource() {
    lookatRandomInt = lookatRandomInt == 2 ? 1 : 2;
}

void KessalyManager::ToofarChecker() {
    if (!Kessaly || !KessalySpawn || !Player) return;
    const float d = glm::distance(Kessaly->transform().position(), Player->transform().position());
    if (d > TooFar)
        Kessaly->transform().SetPositionAndRotation(KessalySpawn->transform().position(),
                                                    KessalySpawn->transform().rotation());
}

void KessalyManager::SynHanterare() {
    bool seen = false;
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    alcance_.Tomar(Kessaly);
    // Only a ray that can reach her can find her first, and it finds her before it leaves her shapes:
    // the others are not cast, each is cast no farther, and the sweep stops at the first that finds her
    // (the rest could only tell the same). The answer is that of casting all 180 without limit.
    if (physics && Spelarenskamera && !PlayerDead && !alcance_.vacio()) {
        const float f = Spelarenskamera->fieldOfView;
        const engine::Transform& cam = Spelarenskamera->transform();
        const glm::vec3 origin = cam.position();
        const glm::vec3 forward = glm::normalize(cam.forward());
        // Where she (and anything moved this frame) stands now, not at the last physics step.
        physics->SyncTransforms();
        engine::RaycastHit hit;
        for (int i = 0; i < kRayos && !seen; ++i) {
            const float grados = (f / 180.0f) * static_cast<float>(i) - f;
            const glm::vec3 dir = glm::angleAxis(glm::radians(grados), glm::vec3(0, 1, 0)) * forward;
            const float reach = alcance_.Alcance(origin, dir);
            if (reach < 0.0f) continue;
            if (physics->Raycast(origin, dir, hit, reach) && hit.collider &&
                &hit.collider->gameObject() == Kessaly) {
                TittarDöda = true;
                seen = true;
            }
        }
    }
    SpelarenTittarPåKessaly = seen;
}

void KessalyManager::KessalyDangerousVisionHandler() {
    if (SpelarenTittarPåKessaly && !PlayerDead) {
        if (lookatRandomInt == 2 && LookSource2) LookSource2->setEnabled(true);
        if (lookatRandomInt == 1 && LookSource) LookSource->setEnabled(true);
        if (!playerLookedAt) world().events().Emit(Aparicion{QueAparicion::Vista});
        playerLookedAt = true;
        if (EnGångTitta) {
            if (fP_CameraLook) fP_CameraLook->setEnabled(false);
            if (Player && Kessaly) {
                glm::vec3 hacia = Kessaly->transform().position() - Player->transform().position();
                hacia.y = 0.0f;
                // Straight above or below there is no way to face her: the body stays as it is.
                if (glm::dot(hacia, hacia) > 1e-8f)
                    Player->transform().LookAt(Player->transform().position() + hacia);
            }
            if (PlayerHead && LookAT) PlayerHead->transform().LookAt(LookAT->position());
        }
        if (!coroutineV2) {
            coroutineV2 = true;
            StartCoroutine(CooldownLookAt());
        }
    } else if (playerLookedAt && !PlayerDead) {
        TittarDöda = false;
        ApplyRandomIntForlookAtSource();
        // The head lines up with the body again (the camera look keeps its own pitch); a world-level
        // head would leave the view turned away from where the player walks.
        if (PlayerHead) PlayerHead->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        if (Kessaly) Kessaly->SetActive(false);
        KessalySpawnat = false;
        playerLookedAt = false;
        world().events().Emit(Aparicion{QueAparicion::Desaparecio});
        StartCoroutine(SpawnaKessalyStart());
    }
}

engine::Routine KessalyManager::SpawnaKessalyStart() {
    if (KessalySpawnat || PlayerDead) co_return;
    co_await engine::WaitForSeconds(timeBeforeSpawn);
    SpawnaKessalyBakomSpelare();
    KessalySpawnat = true;
}

engine::Routine KessalyManager::CooldownLookAt() {
    co_await engine::WaitForSeconds(0.5f);
    // A player who died in the meantime keeps a still view.
    if (fP_CameraLook && !PlayerDead) fP_CameraLook->setEnabled(true);
    if (PlayerHead) PlayerHead->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    coroutineV2 = false;
    EnGångTitta = false;
    co_await engine::WaitForSeconds(4.0f);
    // The sound chosen by then, which may be the other one if she vanished meanwhile.
    if (lookatRandomInt == 1 && LookSource) LookSource->setEnabled(false);
    if (lookatRandomInt == 2 && LookSource2) LookSource2->setEnabled(false);
}

NOCHE_REGISTER(KessalyManager, engine::Field("HealthBar", &KessalyManager::HealthBar),
               engine::Field("UIsToDisable", &KessalyManager::UIsToDisable),
               engine::Field("PlayerDead", &KessalyManager::PlayerDead),
               engine::Field("TooFar", &KessalyManager::TooFar),
               engine::Field("DeathAnimation", &KessalyManager::DeathAnimation),
               engine::Field("LookSource", &KessalyManager::LookSource),
               engine::Field("LookSource2", &KessalyManager::LookSource2),
               engine::Field("fP_CameraLook", &KessalyManager::fP_CameraLook),
               engine::Field("LookAT", &KessalyManager::LookAT),
               engine::Field("PlayerHead", &KessalyManager::PlayerHead),
               engine::Field("Spelarenskamera", &KessalyManager::Spelarenskamera).Required(),
               engine::Field("SpelarenTittarPåKessaly", &KessalyManager::SpelarenTittarPåKessaly),
               engine::Field("Kessaly", &KessalyManager::Kessaly).Required(),
               engine::Field("KessalySpawn", &KessalyManager::KessalySpawn).Required(),
               engine::Field("Player", &KessalyManager::Player).Required(),
               engine::Field("PlayerHealth", &KessalyManager::PlayerHealth),
               engine::Field("HealthDecreaseRate", &KessalyManager::HealthDecreaseRate),
               engine::Field("TittarDöda", &KessalyManager::TittarDöda),
               engine::Field("lookatRandomInt", &KessalyManager::lookatRandomInt),
               engine::Field("KessalySpawnat", &KessalyManager::KessalySpawnat),
               engine::Field("timeBeforeSpawn", &KessalyManager::timeBeforeSpawn),
               engine::Field("playerLookedAt", &KessalyManager::playerLookedAt),
               engine::Field("coroutineV2", &KessalyManager::coroutineV2),
               engine::Field("EnGångTitta", &KessalyManager::EnGångTitta))

}  // namespace noche
