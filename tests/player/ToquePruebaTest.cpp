// "Prueba" played with fingers on its HUD, as a phone would: the stick walks the player from the wooden
// room into the tiled one with the steps changing sound on the way, the look pad turns him, the jump
// button jumps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "player/FP_CameraLook.h"
#include "player/FP_Controller.h"

namespace noche::pruebas {
namespace {

struct PruebaConDedos : ::testing::Test {
    engine::FileSceneSource files{NOCHE_ASSETS_DIR};
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::Input input;
    engine::AudioSystem audio{world};
    std::optional<engine::EventSystem> events;
    std::vector<std::string> sonidos;
    engine::GameObject* jugador = nullptr;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(files.LoadProject(&error)) << error;
        world.scenes().SetSource(&files);
        world.AddSubsystem(&input);
        events.emplace(world);
        input.setScreenSize({1280, 720});
        audio.SetOnSoundStarted([this](const engine::AudioClip* clip, float, glm::vec3, bool) {
            sonidos.push_back(clip ? clip->name() : "");
        });
        ASSERT_TRUE(world.scenes().LoadSceneNow("Prueba", engine::LoadSceneMode::Single, &error)) << error;
        jugador = world.Find("Jugador");
        ASSERT_NE(jugador, nullptr);
        Segundos(0.5f);  // lands
        sonidos.clear();
    }
    void TearDown() override {
        events.reset();
        world.RemoveSubsystem(&input);
    }
    void Segundos(float s) { world.StepSeconds(s, 60.0f); }
    int Cuantos(const std::string& prefijo) const {
        int n = 0;
        for (const std::string& s : sonidos) n += s.rfind(prefijo, 0) == 0;
        return n;
    }
};

TEST_F(PruebaConDedos, TheStickWalksThroughTheDoorwayWithStepsBySurface) {
    const glm::vec3 inicio = jugador->transform().position();
    // The stick sits 190, 180 from the lower-left corner; the thumb pushes it straight up.
    input.TouchDown(1, {190, 180});
    Segundos(0.1f);
    input.TouchMove(1, {190, 300});
    Segundos(3.0f);
    EXPECT_GT(jugador->transform().position().z, 10.0f);  // into the tiled room, past z = 5
    EXPECT_NEAR(jugador->transform().position().x, inicio.x, 0.05f);
    EXPECT_GE(Cuantos("paso_madera"), 2);
    EXPECT_GE(Cuantos("paso_concreto"), 2);
    auto* mirada = jugador->GetComponent<FP_CameraLook>();
    EXPECT_GT(mirada->HeadBobFade(), 0.5f);

    input.TouchUp(1, {190, 300});
    Segundos(0.5f);
    const glm::vec3 parado = jugador->transform().position();
    const std::size_t pasos = sonidos.size();
    Segundos(1.0f);
    EXPECT_NEAR(glm::length(jugador->transform().position() - parado), 0.0f, 1e-3f);
    EXPECT_EQ(sonidos.size(), pasos);
}

TEST_F(PruebaConDedos, TheLookPadTurnsAndTheJumpButtonJumpsWithTwoFingers) {
    const float yaw = jugador->transform().eulerAngles().y;
    input.TouchDown(2, {900, 400});
    Segundos(0.05f);
    for (int i = 1; i <= 20; ++i) {
        input.TouchMove(2, {900.0f + 10.0f * i, 400});
        world.Step(1 / 60.0f);
    }
    // The jump button (lower right, over the look pad) takes its own finger while the pad is held.
    input.TouchDown(3, {1280 - 150, 160});
    Segundos(0.1f);
    EXPECT_FALSE(jugador->GetComponent<FP_Controller>()->IsGrounded());
    input.TouchUp(3, {1280 - 150, 160});
    input.TouchUp(2, {1100, 400});
    Segundos(1.0f);
    // 200 px at 0.45 degrees a pixel.
    EXPECT_NEAR(jugador->transform().eulerAngles().y - yaw, 90.0f, 2.0f);
    EXPECT_TRUE(jugador->GetComponent<FP_Controller>()->IsGrounded());
}

}  // namespace
}  // namespace noche::pruebas
