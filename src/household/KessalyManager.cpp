#include "household/KessalyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
constexpr float kSinLimite = std::numeric_limits<float>::infinity();

float MayorEscala(const engine::Transform& t) {
    const glm::vec3 s = glm::abs(t.lossyScale());
    return std::max({s.x, s.y, s.z});
}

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

void KessalyManager::GatherHerBounds() {
    bounds_.clear();
    if (!Kessaly || !Kessaly->activeInHierarchy()) return;
    const engine::Transform& t = Kessaly->transform();
    const float escala = MayorEscala(t);
    for (const auto& c : Kessaly->components()) {
        auto* col = dynamic_cast<engine::Collider*>(c.get());
        if (!col || col->IsDestroyed() || !col->isActiveAndEnabled()) continue;
        const glm::vec3 centro = t.TransformPoint(col->center());
        float radio = kSinLimite;  // a kind of shape not measured here is always asked
        if (auto* box = dynamic_cast<engine::BoxCollider*>(col))
            radio = 0.5f * glm::length(box->size()) * escala;
        else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(col))
            radio = sphere->radius() * escala;
        else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(col))
            radio = std::max(0.5f * capsule->height(), capsule->radius()) * escala;
        else if (auto* mesh = dynamic_cast<engine::MeshCollider*>(col)) {
            float r2 = 0.0f;
            for (const glm::vec3& v : mesh->vertices()) r2 = std::max(r2, glm::dot(v - col->center(), v - col->center()));
            radio = std::sqrt(r2) * escala;
        }
        // A little slack for the physics' own margins.
        bounds_.push_back({centro, radio * 1.01f + 0.05f});
    }
}

bool KessalyManager::CouldReachHer(const glm::vec3& origin, const glm::vec3& direction) const {
    for (const Bound& b : bounds_) {
        if (!std::isfinite(b.radius)) return true;
        const glm::vec3 v = b.center - origin;
        const float d2 = glm::dot(v, v), r2 = b.radius * b.radius;
        if (d2 <= r2) return true;
        const float along = glm::dot(v, direction);
        if (along >= 0.0f && d2 - along * along <= r2) return true;
    }
    return false;
}

void KessalyManager::SynHanterare() {
    bool seen = false;
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    GatherHerBounds();
    // Only a ray that can reach her can find her first; the others are not cast, which gives the same
    // answer as casting all 180.
    if (physics && Spelarenskamera && !bounds_.empty()) {
        const float f = Spelarenskamera->fieldOfView;
        const engine::Transform& cam = Spelarenskamera->transform();
        const glm::vec3 origin = cam.position();
        const glm::vec3 forward = cam.forward();
        engine::RaycastHit hit;
        for (int i = 0; i < kRayos; ++i) {
            const float grados = (f / 180.0f) * static_cast<float>(i) - f;
            const glm::vec3 dir = glm::angleAxis(glm::radians(grados), glm::vec3(0, 1, 0)) * forward;
            if (!CouldReachHer(origin, dir)) continue;
            if (physics->Raycast(origin, dir, hit, engine::PhysicsWorld::kInfinity) && !PlayerDead &&
                hit.collider && &hit.collider->gameObject() == Kessaly) {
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
