// Trigger volumes the player walks into: the slow zone and the next-day teleport.
#include <gtest/gtest.h>

#include <string>

#include "MundoJugador.h"
#include "game/NextDay.h"
#include "player/SlowPlayer.h"

namespace noche::pruebas {
namespace {

// Adds trigger boxes to the player's test world and checks what they do to him. One test walks him
// through a slow zone and measures his pace; the other places him inside a next-day volume under
// different tags and looks at where he ends up.
struct Zonas : MundoJugador {
    engine::GameObject* Volumen(const std::string& nombre, glm::vec3 centro, glm::vec3 tamaño) {
        engine::BoxCollider* box = Caja(nombre, centro, tamaño);
        box->setIsTrigger(true);
        return &box->gameObject();
    }
    // Average speed along z. It runs the world for s seconds, so the player really advances: at
    // 1.9 for 0.5 s he covers 0.95. s must not be zero.
    float VelocidadZ(float s) {
        const float antes = Posicion().z;
        Segundos(s);
        return (Posicion().z - antes) / s;
    }
};

TEST_F(Zonas, LeavingTheSlowZoneAlwaysRestoresTheSamePace) {
    Volumen("Zona lenta", {0, 1, 6}, {4, 2, 4})->AddComponent<SlowPlayer>()->controller = control;
    for (float antes : {6.0f, 10.0f}) {
        SCOPED_TRACE(antes);
        // The stick is let go before the player is put back, so he settles at the start instead of
        // walking on.
        joystick->PointerUp();
        jugador->transform().setPosition({0, 1.01f, 0});
        control->walkSpeed = antes;
        Segundos(0.2f);
        Palanca({0, 1});
        while (Posicion().z < 5.0f && world.time().time() < 60.0f) world.Step(1 / 60.0f);
        // The zone spans z 4 to 8, so at 5 he is inside, and half a second at 1.9 leaves him
        // there.
        EXPECT_FLOAT_EQ(control->walkSpeed, 1.9f);
        EXPECT_NEAR(VelocidadZ(0.5f), 1.9f, 0.05f);
        while (Posicion().z < 9.0f && world.time().time() < 60.0f) world.Step(1 / 60.0f);
        // Past the zone the pace is 3.25 whether he came in at 6 or at 10; the earlier pace is not
        // remembered.
        EXPECT_FLOAT_EQ(control->walkSpeed, 3.25f);
        EXPECT_NEAR(VelocidadZ(0.5f), 3.25f, 0.05f);
    }
}

TEST_F(Zonas, NextDaySendsOnlyThePlayerToTheStart) {
    engine::GameObject* inicio = world.CreateGameObject("Inicio");
    inicio->transform().setPosition({20, 1.01f, -15});
    Volumen("Siguiente dia", {0, 1, 6}, {2, 2, 2})->AddComponent<NextDay>()->playerStartPoint =
        &inicio->transform();
    struct Caso {
        const char* tag;
        bool vuelve;
    } casos[] = {{"Jugador", true}, {"Untagged", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tag);
        jugador->setTag(c.tag);
        jugador->transform().setPosition({0, 1.01f, 6});
        Segundos(0.2f);
        if (c.vuelve) {
            EXPECT_NEAR(Posicion().x, 20.0f, 1e-3f);
            EXPECT_NEAR(Posicion().z, -15.0f, 1e-3f);
            EXPECT_TRUE(control->IsGrounded()) << "the mover took the move as a teleport";
        } else {
            EXPECT_NEAR(Posicion().z, 6.0f, 1e-3f);
        }
        // Moved out of the volume so that the next case enters it afresh.
        jugador->transform().setPosition({0, 1.01f, 0});
        Segundos(0.1f);
    }
}

}  // namespace
}  // namespace noche::pruebas
