// The quick turn: Q and E swing the player round by turnAngle over a few frames.
#include <gtest/gtest.h>

#include <cmath>

#include "MundoJugador.h"
#include "player/FP_FastTurn.h"

namespace noche::pruebas {
namespace {

TEST_F(MundoJugador, FastTurnSwingsRoundAndSettles) {
    auto* giro = jugador->AddComponent<FP_FastTurn>();
    struct Caso {
        const char* tecla;
        float yaw;  // degrees, once settled
    } casos[] = {{"Q", 180.0f}, {"E", 0.0f}, {"E", 180.0f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        input.SetKey(c.tecla, true);
        world.Step(1 / 60.0f);
        input.SetKey(c.tecla, false);
        EXPECT_TRUE(giro->turn);
        // 550 degrees a second: under a third of a second for half a turn.
        Segundos(0.5f);
        EXPECT_FALSE(giro->turn);
        EXPECT_NEAR(std::remainder(jugador->transform().eulerAngles().y - c.yaw, 360.0f), 0.0f, 0.01f);
    }
}

}  // namespace
}  // namespace noche::pruebas
