// The run's control scheme on a small player: what switches it, what every hand-back gives, and the stick
// let go when the controls go or come back.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MundoJugador.h"
#include "player/EsquemaDeControl.h"
#include "player/FP_CameraLook.h"
#include "player/SC_FPSController.h"

namespace noche::pruebas {
namespace {

using Esquema = EsquemaDeControl::Esquema;

struct DosControles : MundoJugador {
    FP_CameraLook* mirada = nullptr;
    SC_FPSController* teclado = nullptr;
    EsquemaDeControl* esquema = nullptr;

    DosControles() {
        engine::GameObject* cabeza = world.CreateGameObject("Cabeza");
        cabeza->transform().SetParent(&jugador->transform(), false);
        cabeza->transform().setLocalPosition({0, 0.8f, 0});
        mirada = jugador->AddComponent<FP_CameraLook>();
        mirada->PlayerHead = &cabeza->transform();
        teclado = jugador->AddComponent<SC_FPSController>();
        teclado->playerCamera = &cabeza->transform();
        teclado->setEnabled(false);  // as the scenes carry it
        esquema = &EsquemaDeControl::De(world);
        world.Step(1 / 60.0f);
    }
    // Which controllers have the player: touch, keyboard; the camera look (bob and steps) goes with either.
    void Tiene(bool tactil, bool conTeclado) const {
        EXPECT_EQ(control->enabled(), tactil);
        EXPECT_EQ(mirada->enabled(), tactil || conTeclado);
        EXPECT_EQ(teclado->enabled(), conTeclado);
        EXPECT_EQ(joystick->gameObject().activeSelf(), !conTeclado) << "the stick shows with touch only";
    }
};

TEST_F(DosControles, CapturarElRatonPasaAlTecladoYUnDedoVuelveAlTactil) {
    EXPECT_EQ(&EsquemaDeControl::De(world), esquema) << "one per run";
    Tiene(true, false);
    input.SetMouseCaptured(true);
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);
    EXPECT_EQ(esquema->esquema(), Esquema::Teclado);
    Tiene(false, true);

    input.SetMouseCaptured(false);  // letting the mouse go is no reason to change
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);
    Tiene(false, true);

    input.TouchDown(0, {640, 360});
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);
    EXPECT_EQ(esquema->esquema(), Esquema::Tactil);
    Tiene(true, false);
}

TEST_F(DosControles, UnaTeclaDeMovimientoPasaAlTecladoSoloSiHayControlDeTeclado) {
    world.Destroy(teclado);
    world.Step(1 / 60.0f);
    input.SetKey("D", true);
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);
    EXPECT_EQ(esquema->esquema(), Esquema::Tactil) << "no keyboard controller: the keys push the stick";
    EXPECT_TRUE(control->enabled());
}

class CadaEntrega : public DosControles, public ::testing::WithParamInterface<Esquema> {};

// Taken away everything goes; given back only the scheme's controller comes, and a finger held on the
// stick through it leaves no knob pushed.
TEST_P(CadaEntrega, DevuelveElControlDelEsquemaYSueltaLaPalanca) {
    esquema->Usar(GetParam());
    const bool conTeclado = GetParam() == Esquema::Teclado;
    if (!conTeclado) Palanca({0, 1});
    Segundos(0.2f);

    esquema->Entregar(*jugador, false);
    EXPECT_FALSE(control->enabled());
    EXPECT_FALSE(mirada->enabled());
    EXPECT_FALSE(teclado->enabled());
    EXPECT_FALSE(joystick->IsPressed());
    Segundos(1.0f);
    EXPECT_LT(glm::length(joystick->Coordinates()), 0.01f) << "the knob came back";

    esquema->Entregar(*jugador, true);
    Tiene(!conTeclado, conTeclado);
    esquema->Entregar(*jugador, true);  // again, as a landing on a floor does: nothing changes
    Tiene(!conTeclado, conTeclado);
}

INSTANTIATE_TEST_SUITE_P(EsquemaDeControl, CadaEntrega, ::testing::Values(Esquema::Tactil, Esquema::Teclado),
                         [](const auto& caso) {
                             return caso.param == Esquema::Tactil ? "Tactil" : "Teclado";
                         });

}  // namespace
}  // namespace noche::pruebas
