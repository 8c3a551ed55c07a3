// The camera look on the player of the movement world: the look pad turns the body and pitches the head
// within its limits, enabling levels the view, and the head bob follows the walk.
#include <gtest/gtest.h>

#include <cmath>

#include "player/FP_CameraLook.h"
#include "player/FP_Lookpad.h"
#include "player/MundoJugador.h"

namespace noche::pruebas {
namespace {

struct Mirada : MundoJugador {
    FP_Lookpad* pad = nullptr;
    FP_CameraLook* mirada = nullptr;
    engine::Transform* cabeza = nullptr;
    engine::Transform* camara = nullptr;
    engine::AudioClip paso{"paso"};

    Mirada() {
        pad = world.CreateGameObject("Lookpad")->AddComponent<FP_Lookpad>();
        entrada->mobileInputs.lookPad = pad;
        cabeza = &world.CreateGameObject("Cabeza")->transform();
        cabeza->SetParent(&jugador->transform(), false);
        cabeza->setLocalPosition({0, 0.8f, 0});
        camara = &world.CreateGameObject("Camara")->transform();
        camara->SetParent(cabeza, false);
        pasos->footsteps = {Footsteps{"Piso", {&paso}}};
        mirada = jugador->AddComponent<FP_CameraLook>();
        mirada->PlayerHead = cabeza;
        mirada->headBob.MainCamera = camara;
        world.Step(1 / 60.0f);
    }
    // A finger dragged across the pad by `pixels` per frame for `frames` frames.
    void Arrastrar(glm::vec2 pixels, int frames) {
        glm::vec2 at(900, 400);
        pad->PointerDown(at);
        for (int i = 0; i < frames; ++i) {
            at += pixels;
            pad->Drag(at);
            world.Step(1 / 60.0f);
        }
        pad->EndDrag();
        world.Step(1 / 60.0f);
    }
    float Pitch() const {
        const float x = cabeza->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

TEST_F(Mirada, TheCameraTakesTheMainCameraTag) {
    EXPECT_EQ(camara->gameObject().tag(), "MainCamera");
}

TEST_F(Mirada, OnePixelTurnsTheBodyByATenthOfTheSensitivity) {
    const float yaw0 = jugador->transform().eulerAngles().y;
    Arrastrar({10, 0}, 30);
    // The smoothing lags and then lets go: in all, 300 px at 0.45 degrees a pixel.
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.0f);
    const float turned = std::fmod(jugador->transform().eulerAngles().y - yaw0 + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 135.0f, 1.0f);
    EXPECT_NEAR(mirada->rotationY, 0.0f, 1e-4f);
}

struct LimitCase {
    float pixelsPerFrame;
    float stopsAt;
};
class MiradaLimite : public Mirada, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MiradaLimite, LookingUpOrDownStopsAtSixtyDegrees) {
    Arrastrar({0, GetParam().pixelsPerFrame}, 60);
    EXPECT_FLOAT_EQ(mirada->rotationY, GetParam().stopsAt);
    EXPECT_NEAR(Pitch(), -GetParam().stopsAt, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Toque, MiradaLimite, ::testing::Values(LimitCase{20, 60}, LimitCase{-20, -60}));

TEST_F(Mirada, EnablingTheLookLevelsTheView) {
    Arrastrar({0, 10}, 20);
    ASSERT_GT(mirada->rotationY, 20.0f);
    mirada->setEnabled(false);
    world.Step(1 / 60.0f);
    mirada->setEnabled(true);
    EXPECT_EQ(mirada->rotationY, 0.0f);
    world.Step(1 / 60.0f);
    EXPECT_NEAR(Pitch(), 0.0f, 1e-3f);
}

TEST_F(Mirada, WithoutControlTheLookPadIsIgnored) {
    control->canControl = false;
    Arrastrar({0, 10}, 20);
    EXPECT_EQ(mirada->rotationY, 0.0f);
}

TEST_F(Mirada, TheBobStepsWhileWalkingAndFadesOutStandingStill) {
    Palanca({0, 1});
    Segundos(3.0f);
    EXPECT_GT(mirada->HeadBobFade(), 0.9f);
    const int pasosAndando = Veces(paso);
    // A step every 0.6 of the cycle, which runs at v / (1 + 0.35 v) / 1.5 a second.
    EXPECT_GE(pasosAndando, 2);

    joystick->PointerUp();
    Segundos(0.5f);
    const float ciclo = mirada->HeadBobCycle();
    const float fade = mirada->HeadBobFade();
    const int pasos0 = Veces(paso);
    Segundos(1.0f);
    // Toward 0 at a rate of one a second: 0.98^50 of what it was after 50 steps of 0.02 s.
    EXPECT_NEAR(mirada->HeadBobFade(), fade * std::pow(0.98f, 50.0f), 0.02f);
    EXPECT_EQ(mirada->HeadBobCycle(), ciclo);
    EXPECT_EQ(Veces(paso), pasos0);
    Segundos(5.0f);
    EXPECT_LT(mirada->HeadBobFade(), 0.01f);
    EXPECT_NEAR(camara->localPosition().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace noche::pruebas
