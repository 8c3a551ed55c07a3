// The keyboard-and-mouse controller.
#include <gtest/gtest.h>

#include "MundoJugador.h"
#include "player/EsquemaDeControl.h"
#include "player/SC_FPSController.h"

namespace noche::pruebas {
namespace {

struct Teclado : MundoJugador {
    SC_FPSController* teclado = nullptr;
    engine::GameObject* camara = nullptr;

    Teclado() {
        camara = world.CreateGameObject("Camara");
        camara->transform().SetParent(&jugador->transform(), false);
        camara->transform().setLocalPosition({0, 0.8f, 0});
        teclado = jugador->AddComponent<SC_FPSController>();
        teclado->playerCamera = &camara->transform();
        EsquemaDeControl::De(world).Usar(EsquemaDeControl::Esquema::Teclado);
        EXPECT_TRUE(teclado->enabled());
        EXPECT_FALSE(control->enabled());
        Segundos(0.3f);
    }
};

TEST_F(Teclado, HoldingWWalksAtWalkingSpeed) {
    const glm::vec3 antes = Posicion();
    input.SetKey("W", true);
    Segundos(2.0f);
    input.SetKey("W", false);
    Segundos(0.5f);
    // The axis eases in and out over a third of a second each way; the two cancel.
    EXPECT_NEAR(Posicion().z - antes.z, 15.0f, 0.3f);
    EXPECT_NEAR(Posicion().x - antes.x, 0.0f, 0.01f);
    EXPECT_NEAR(Posicion().y, antes.y, 0.02f);
}

TEST_F(Teclado, MouseTurnsTheBodyAndPitchesTheCameraWithinTheLimit) {
    input.MoveMouse({50, 0});  // Mouse X 5 at lookSpeed 2: ten degrees
    world.Step(1 / 60.0f);
    EXPECT_NEAR(jugador->transform().eulerAngles().y, 10.0f, 1e-3f);

    input.MoveMouse({0, 1000});  // far past the limit, looking up
    world.Step(1 / 60.0f);
    EXPECT_NEAR(camara->transform().localEulerAngles().x, 360.0f - 45.0f, 1e-3f);
    input.MoveMouse({0, -100});
    world.Step(1 / 60.0f);
    EXPECT_NEAR(camara->transform().localEulerAngles().x, 360.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(jugador->transform().eulerAngles().y, 10.0f, 1e-3f) << "pitch never turns the body";
}

// The body the keyboard moves tells what the touch controller's would: moving (for whoever listens for a
// moving player), the jump's sound, and a landing after a jump or a fall but never while walking.
TEST_F(Teclado, WalkingJumpingAndFallingTellTheBodyAsTouchDoes) {
    engine::AudioClip caer("caer"), saltar_("saltar");
    pasos->landSound = &caer;
    pasos->jumpSound = &saltar_;
    input.SetKey("W", true);
    Segundos(0.5f);
    EXPECT_TRUE(control->enMovimiento);
    input.SetKey("W", false);
    Segundos(0.6f);
    EXPECT_FALSE(control->enMovimiento);

    input.SetKey("Space", true);
    world.Step(1 / 60.0f);
    input.SetKey("Space", false);
    Segundos(1.5f);
    EXPECT_EQ(Veces(saltar_), 1);
    EXPECT_EQ(Veces(caer), 1) << "a jump's 1.6 m lands as the touch controller's does";

    input.SetKey("W", true);  // walking, the ground keeps the body: no landing
    Segundos(1.0f);
    input.SetKey("W", false);
    Segundos(0.5f);
    EXPECT_EQ(Veces(caer), 1);

    jugador->transform().setPosition(Posicion() + glm::vec3(0, 4, 0));
    Segundos(2.0f);
    EXPECT_EQ(Veces(caer), 2);
    EXPECT_TRUE(control->IsGrounded());

    input.SetKey("D", true);
    Segundos(0.5f);
    EsquemaDeControl::De(world).Entregar(*jugador, false);
    EXPECT_FALSE(control->enMovimiento) << "the key still held, but nobody moves";
}

}  // namespace
}  // namespace noche::pruebas
