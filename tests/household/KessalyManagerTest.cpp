// The ghost girl: when she shows up, what her sight does to the view and the health, death by it, and
// what counts as seeing her (the fan of rays to the left of the view, walls in the way).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/Eventos.h"
#include "game/Layers.h"
#include "household/KessalyManager.h"
#include "player/FP_CameraLook.h"
#include "support/Proyecto.h"

namespace noche::pruebas {
namespace {

constexpr float kFps = 60.0f;

// The player standing at the origin facing +z, eyes at 1.6 m; the girl a capsule, spawning 3 m away at `yaw`
// degrees from the view (negative: to the left).
struct MundoKessaly : ::testing::Test {
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::GameObject* player = world.CreateGameObject("Player");
    engine::GameObject* head = world.CreateGameObject("PlayerHead");
    engine::Camera* camera = nullptr;
    FP_CameraLook* look = nullptr;
    engine::GameObject* kessaly = world.CreateGameObject("Kessaly");
    engine::GameObject* spawn = world.CreateGameObject("KessalySpawn");
    engine::GameObject* lookAt = world.CreateGameObject("LookAT");
    engine::GameObject* hud = world.CreateGameObject("Joystick");
    engine::Slider* bar = nullptr;
    engine::AudioSource* source1 = nullptr;
    engine::AudioSource* source2 = nullptr;
    KessalyManager* manager = nullptr;
    std::vector<std::string> events;
    std::vector<int> health;
    std::vector<engine::Subscription> subs;

    // "Minus" and the like stay off the test's output.
    void TearDown() override { engine::Log::SetConsoleEcho(true); }
    void SetUp() override {
        engine::Log::SetConsoleEcho(false);
        CargarProyecto(world);
        player->transform().setPosition({0, 1.0f, 0});
        head->transform().SetParent(&player->transform(), false);
        head->transform().setLocalPosition({0, 0.6f, 0});
        engine::GameObject* cam = world.CreateGameObject("Camara");
        cam->transform().SetParent(&head->transform(), false);
        camera = cam->AddComponent<engine::Camera>();
        // The body's capsule around the eyes does not get in the way of the sweep.
        player->AddComponent<engine::CharacterController>();
        look = player->AddComponent<FP_CameraLook>();
        look->PlayerHead = &head->transform();
        auto* capsule = kessaly->AddComponent<engine::CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.2f);
        bar = world.CreateGameObject("HealthBar")->AddComponent<engine::Slider>();
        bar->maxValue = 100.0f;
        source1 = world.CreateGameObject("LookSource")->AddComponent<engine::AudioSource>();
        source2 = world.CreateGameObject("LookSource2")->AddComponent<engine::AudioSource>();
        source1->setEnabled(false);
        source2->setEnabled(false);
        subs.push_back(world.events().On<Aparicion>([this](const Aparicion& e) {
            events.push_back(e.que == QueAparicion::Aparecio ? "appeared"
                             : e.que == QueAparicion::Vista  ? "seen"
                                                             : "vanished");
        }));
        subs.push_back(world.events().On<SaludAnteAparicion>(
            [this](const SaludAnteAparicion& e) { health.push_back(e.valor); }));
        subs.push_back(world.events().On<MuertePorAparicion>(
            [this](const MuertePorAparicion&) { events.push_back("died"); }));
        SpawnAt(-20.0f, 3.0f);
    }

    void SpawnAt(float yaw, float distance) {
        const float r = glm::radians(yaw);
        spawn->transform().setPosition({std::sin(r) * distance, 1.3f, std::cos(r) * distance});
        lookAt->transform().setPosition(spawn->transform().position() + glm::vec3(0, 0.3f, 0));
    }

    // Made once the girl's place is chosen, as a scene would have it.
    void Start(float timeBeforeSpawn = 10.0f) {
        manager = world.CreateGameObject("KessalyManager")->AddComponent<KessalyManager>();
        manager->HealthBar = bar;
        manager->UIsToDisable = {hud, nullptr};
        manager->LookSource = source1;
        manager->LookSource2 = source2;
        manager->fP_CameraLook = look;
        manager->LookAT = &lookAt->transform();
        manager->PlayerHead = head;
        manager->Spelarenskamera = camera;
        manager->Kessaly = kessaly;
        manager->KessalySpawn = spawn;
        manager->Player = player;
        manager->timeBeforeSpawn = timeBeforeSpawn;
    }

    void Seconds(float s) { world.StepSeconds(s, kFps); }
    // Turns the body so the girl stands `yaw` degrees from the view (negative: to the left).
    void Face(float yaw) {
        glm::vec3 to = kessaly->transform().position() - player->transform().position();
        const float toYaw = glm::degrees(std::atan2(to.x, to.z));
        player->transform().setEulerAngles({0, toYaw - yaw, 0});
    }
};

TEST_F(MundoKessaly, SheComesSeizesTheViewOnceDrainsAndVanishesWhenLookedAwayFrom) {
    Start();
    Seconds(9.9f);
    EXPECT_FALSE(kessaly->activeSelf());
    EXPECT_TRUE(events.empty());
    Seconds(0.2f);
    ASSERT_TRUE(kessaly->activeSelf());
    EXPECT_EQ(kessaly->transform().position(), spawn->transform().position());
    // Seen at once: the view is taken and the body turned to face her; the second sound plays first.
    EXPECT_EQ(events, (std::vector<std::string>{"appeared", "seen"}));
    EXPECT_FALSE(look->enabled());
    EXPECT_NEAR(
        glm::dot(player->transform().forward(), glm::normalize(glm::vec3(std::sin(glm::radians(-20.0f)), 0,
                                                                         std::cos(glm::radians(-20.0f))))),
        1.0f, 1e-4f);
    EXPECT_TRUE(source2->enabled());
    EXPECT_FALSE(source1->enabled());
    // Half a second later the view is the player's again, and stays so while she is still seen.
    Seconds(0.6f);
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(manager->EnGångTitta);
    EXPECT_TRUE(manager->SpelarenTittarPåKessaly);
    Seconds(1.0f);
    EXPECT_TRUE(look->enabled());
    EXPECT_NEAR(manager->PlayerHealth, 100.0f - 10.0f * 1.65f, 0.4f);  // seen since about 10.05 s
    EXPECT_EQ(health.front(), 99);
    EXPECT_NEAR(bar->value, manager->PlayerHealth, 0.2f);  // set before the frame's drain

    // Turning so she stands to the right: she is gone, and the health stays where it was.
    Face(25.0f);
    Seconds(0.1f);
    EXPECT_FALSE(kessaly->activeSelf());
    EXPECT_EQ(events.back(), "vanished");
    const float left = manager->PlayerHealth;
    Seconds(9.0f);
    EXPECT_EQ(manager->PlayerHealth, left);
    // The next appearance plays the first sound.
    Face(0.0f);
    Seconds(1.1f);
    ASSERT_TRUE(kessaly->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"appeared", "seen", "vanished", "appeared", "seen"}));
    EXPECT_TRUE(source1->enabled());
    EXPECT_FALSE(look->enabled());  // the view is seized again at this appearance's first sight
}

TEST_F(MundoKessaly, TenSecondsOfLookingKillForGood) {
    Start(0.0f);
    engine::LogCapture log;
    Seconds(9.9f);
    EXPECT_FALSE(manager->PlayerDead);
    Seconds(0.2f);
    ASSERT_TRUE(manager->PlayerDead);
    EXPECT_EQ(manager->PlayerHealth, 0.0f);
    EXPECT_EQ(bar->value, 0.0f);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(look->enabled());
    EXPECT_EQ(events.back(), "died");
    // One "Minus" for the whole stretch of looking; a health line for each whole point lost.
    int minus = 0;
    for (const std::string& l : log.Lines()) minus += l.find("Minus") != std::string::npos;
    EXPECT_EQ(minus, 1);
    ASSERT_EQ(health.size(), 100u);
    EXPECT_EQ(health.front(), 99);
    EXPECT_EQ(health.back(), 0);

    // Dead is dead: she no longer counts as seen, and nothing comes back.
    const std::size_t count = events.size();
    Seconds(15.0f);
    EXPECT_FALSE(manager->SpelarenTittarPåKessaly);
    EXPECT_EQ(manager->PlayerHealth, 0.0f);
    EXPECT_EQ(bar->value, 0.0f);
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(events.size(), count);
}

TEST_F(MundoKessaly, SeenOnlyInTheFanLeftOfTheViewAndInTheClear) {
    struct Case {
        float yaw;
        bool wall;
        bool seen;
    };
    const Case cases[] = {{-20.0f, false, true},
                          {-55.0f, false, true},
                          {20.0f, false, false},
                          {-75.0f, false, false},
                          {-20.0f, true, false}};
    for (const Case& c : cases) {
        SpawnAt(c.yaw, 3.0f);
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = world.CreateGameObject("Wall");
            wall->transform().setPosition({0, 1.5f, 1.5f});
            wall->AddComponent<engine::BoxCollider>()->setSize({4, 3, 0.1f});
        }
        Start(0.0f);
        Seconds(1.0f);
        EXPECT_EQ(manager->TittarDöda, c.seen) << "at " << c.yaw << (c.wall ? " behind a wall" : "");
        EXPECT_EQ(manager->PlayerHealth < 100.0f, c.seen) << "at " << c.yaw;
        world.Destroy(&manager->gameObject());
        if (wall) world.Destroy(wall);
        kessaly->SetActive(false);
        player->transform().setRotation(glm::quat(1, 0, 0, 0));
        head->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        look->setEnabled(true);
        world.Step(1 / kFps);
    }
}

// The sweep casts only the rays that could meet her, no farther than her shapes, and stops at the first
// that finds her: its answer must be that of all 180 rays cast across the room, wherever she stands and
// whatever her shape, with a wall cutting across part of the view. (Across the room, not without limit:
// Bullet reports a capsule that a very long ray misses by a centimetre as hit some 20 m away.)
TEST_F(MundoKessaly, TheSweepAnswersAsAllItsRaysWould) {
    Start(0.0f);
    manager->setEnabled(false);
    kessaly->SetActive(true);
    engine::GameObject* wall = world.CreateGameObject("Wall");
    wall->transform().setPosition({-1.5f, 1.6f, 3.0f});
    wall->transform().setEulerAngles({0, 30, 0});
    wall->AddComponent<engine::BoxCollider>()->setSize({2, 0.5f, 0.1f});
    auto* capsule = kessaly->GetComponent<engine::CapsuleCollider>();
    auto* box = kessaly->AddComponent<engine::BoxCollider>();
    box->setSize({0.3f, 0.4f, 0.2f});
    box->setCenter({0, 0.2f, 0});
    const engine::Transform& eye = camera->transform();
    auto allRays = [&] {
        physics.SyncTransforms();
        engine::RaycastHit hit;
        for (int i = 0; i < 180; ++i) {
            const float a = camera->fieldOfView / 180.0f * static_cast<float>(i) - camera->fieldOfView;
            const glm::vec3 dir = glm::angleAxis(glm::radians(a), glm::vec3(0, 1, 0)) * eye.forward();
            if (physics.Raycast(eye.position(), dir, hit, 15.0f) && &hit.collider->gameObject() == kessaly)
                return true;
        }
        return false;
    };
    int seen = 0, cases = 0;
    for (int shape = 0; shape < 3; ++shape) {
        capsule->setEnabled(shape != 1);
        box->setEnabled(shape != 0);
        for (float yaw = -75.0f; yaw <= 20.0f; yaw += 2.5f)
            for (float distance : {0.6f, 1.5f, 4.0f, 9.0f})
                for (float height : {0.5f, 1.0f, 1.5f, 2.1f, 2.4f}) {  // none grazing the eyes' level
                    const float r = glm::radians(yaw);
                    kessaly->transform().setPosition(
                        {std::sin(r) * distance, height, std::cos(r) * distance});
                    kessaly->transform().setEulerAngles({10.0f * shape, yaw * 3.0f, 0});
                    manager->SynHanterare();
                    const bool all = allRays();
                    ASSERT_EQ(manager->SpelarenTittarPåKessaly, all)
                        << "shape " << shape << " at " << yaw << " deg, " << distance << " m, " << height
                        << " m up";
                    seen += all;
                    ++cases;
                }
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(seen, cases / 5);
    EXPECT_LT(seen, cases * 4 / 5);
}

TEST_F(MundoKessaly, FartherThanTooFarSheIsPutBackAtHerSpawn) {
    SpawnAt(180.0f, 12.0f);  // behind the player, out of sight
    Start(0.0f);
    Seconds(0.1f);
    ASSERT_TRUE(kessaly->activeSelf());
    kessaly->transform().setPosition({0, 1, -14});
    Seconds(1 / kFps);
    EXPECT_EQ(kessaly->transform().position(), spawn->transform().position());
    // Within 10 m she stays where she was put.
    kessaly->transform().setPosition({0, 1, -9});
    Seconds(0.5f);
    EXPECT_EQ(kessaly->transform().position(), glm::vec3(0, 1, -9));
}

}  // namespace
}  // namespace noche::pruebas
