// The game-over presentation and the re-parenting helper.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RawImage.h"
#include "game/GameOverRandom.h"
#include "game/Guardado.h"
#include "game/StartGameOverScene.h"

namespace noche {
namespace {

using engine::GameObject;

// Each pass builds a fresh world seeded 1 to 40 and runs one frame, after which exactly one of the
// three objects must be active. mostradas pools the chosen indices over all the seeds, so the last
// loop can require that 0, 1 and 2 each came up at least once.
TEST(GameOverRandom, ShowsExactlyOneVariantAndEachCanComeUp) {
    std::multiset<int> mostradas;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::World world(seed);
        auto* g = world.CreateGameObject("GameOverRandom")->AddComponent<GameOverRandom>();
        for (int i = 0; i < 3; ++i) {
            g->GameOver.push_back(world.CreateGameObject("GameOver " + std::to_string(i)));
            // All three start inactive, so one found active after the step was turned on during
            // it.
            g->GameOver.back()->SetActive(false);
        }
        world.Step(1 / 60.f);
        int visibles = 0;
        for (int i = 0; i < 3; ++i)
            if (g->GameOver[static_cast<std::size_t>(i)]->activeSelf()) {
                ++visibles;
                mostradas.insert(i);
            }
        ASSERT_EQ(visibles, 1) << "seed " << seed;
    }
    for (int i = 0; i < 3; ++i) EXPECT_GT(mostradas.count(i), 0u) << i;
}

struct StartGameOver : ::testing::Test {
    StartGameOver() {
        // The world receives a pointer, so input has to outlive its use there.
        world.AddSubsystem(&input);
        escena = world.CreateGameObject("Escena Game Over");
        escena->SetActive(false);
        caja = world.CreateGameObject("Caja Puerta Abierta");
        animator = caja->AddComponent<engine::Animator>();
        animator->setEnabled(false);
        imagen = world.CreateGameObject("Imagen")->AddComponent<engine::RawImage>();
        auto* s = world.CreateGameObject("StartGameOverScene")->AddComponent<StartGameOverScene>();
        s->gameOverScene = escena;
        s->boxDoorOpen = caja;
        s->rawImage = imagen;
        world.Step(1 / 60.f);
    }
    void Clic() {
        // Press and release get a frame each, so the button is up again when Clic returns and the
        // next call is a new press.
        input.SetMouseButton(0, true);
        world.Step(1 / 60.f);
        input.SetMouseButton(0, false);
        world.Step(1 / 60.f);
    }
    // Members are destroyed in reverse order, so declaring input before world keeps it alive until
    // the world is gone.
    engine::Input input;
    engine::World world;
    GameObject* escena = nullptr;
    GameObject* caja = nullptr;
    engine::Animator* animator = nullptr;
    engine::RawImage* imagen = nullptr;
};

TEST_F(StartGameOver, NeedsAClickAndAnEnabledImage) {
    world.StepSeconds(0.5f);
    EXPECT_FALSE(escena->activeSelf());  // an enabled image alone does nothing

    imagen->setEnabled(false);
    Clic();
    EXPECT_FALSE(escena->activeSelf());  // a click alone does nothing
    EXPECT_FALSE(animator->enabled());

    imagen->setEnabled(true);
    Clic();
    EXPECT_TRUE(escena->activeSelf());
    EXPECT_TRUE(animator->enabled());
}

TEST(Guardado, MovesItsObjectUnderTheHolderAtTheGivenLocalPlace) {
    engine::World world;
    GameObject* padre = world.CreateGameObject("Estante");
    // The holder is moved and turned away from the origin so that local and world values differ;
    // otherwise a mix-up of the two would pass.
    padre->transform().setPosition({10, 0, 0});
    padre->transform().setEulerAngles({0, 90, 0});
    GameObject* cosa = world.CreateGameObject("Botella");
    // The object stays inactive while its fields are filled in. Activating it is what triggers the
    // move, and the checks follow without a Step, so the move must finish inside SetActive.
    cosa->SetActive(false);
    auto* g = cosa->AddComponent<Guardado>();
    g->padre = &padre->transform();
    g->posicion_local = {0, 1, 2};
    g->rotacion_local = {0, 45, 0};
    cosa->SetActive(true);
    EXPECT_EQ(cosa->transform().parent(), &padre->transform());
    EXPECT_EQ(cosa->transform().localPosition(), glm::vec3(0, 1, 2));
    EXPECT_NEAR(cosa->transform().localEulerAngles().y, 45.0f, 1e-3f);
    // World yaw is the holder's 90 plus the local 45, which gives 135.
    EXPECT_NEAR(cosa->transform().eulerAngles().y, 135.0f, 1e-3f);
}

}  // namespace
}  // namespace noche
