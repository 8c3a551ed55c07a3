// First-person movement on the collider-mover: speeds, crouching under a ceiling, landing, jumping, sliding.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MundoJugador.h"
#include "engine/audio/AudioClip.h"

namespace noche::pruebas {
namespace {

// Scripts the stick, the crouch flag and the buttons, lets simulated time pass, then judges the
// controller by results: average velocity, capsule height, jumps counted by height and sounds
// played. Velocidad moves the world on while it measures, so a reading also shifts the player.
// Tables of cases run in one world, each case starting from what the last one left.
struct Movimiento : MundoJugador {
    // Average velocity over the next `s` seconds.
    glm::vec3 Velocidad(float s) {
        const glm::vec3 antes = Posicion();
        Segundos(s);
        return (Posicion() - antes) / s;
    }
};

TEST_F(Movimiento, DiagonalInputIsNoFaster) {
    struct Caso {
        glm::vec2 palanca;
        // Stick 0.6 at a walking speed of 6 gives 3.6. On the diagonal each axis gets about 2.55,
        // and the two combine to 3.6 again.
        glm::vec2 velocidad;  // x, z
    } casos[] = {
        {{0.6f, 0.0f}, {3.6f, 0.0f}},
        {{0.6f, 0.6f}, {0.6f * 0.7071f * 6.0f, 0.6f * 0.7071f * 6.0f}},
        {{0.0f, -0.6f}, {0.0f, -3.6f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.palanca.x << ", " << c.palanca.y);
        Palanca(c.palanca);
        // Lets the last case's motion die out, so it does not pull on the average.
        Segundos(0.3f);
        const glm::vec3 v = Velocidad(1.0f);
        EXPECT_NEAR(v.x, c.velocidad.x, 0.05f);
        EXPECT_NEAR(v.z, c.velocidad.y, 0.05f);
        EXPECT_TRUE(control->IsGrounded());
    }
}

TEST_F(Movimiento, RunPushesForwardUnlessCrouched) {
    struct Caso {
        const char* nombre;
        bool agachado;
        float palanca;
        float velocidad;
    } casos[] = {
        {"run at rest: a whole unit forward at run speed", false, 0.0f, 11.0f},
        {"crouched, run at rest: no push", true, 0.0f, 0.0f},
        {"crouched, run and stick forward: crouch speed", true, 1.0f, 2.0f},
    };
    // Pressed once and never released: the cases differ by crouch flag and stick alone.
    correr->PointerDown({0, 0});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        control->crouch = c.agachado;
        Palanca({0.0f, c.palanca});
        Segundos(0.5f);
        EXPECT_EQ(control->IsRunning(), true);
        EXPECT_NEAR(Velocidad(1.0f).z, c.velocidad, 0.05f);
    }
}

TEST_F(Movimiento, LowCeilingKeepsTheCrouchUntilThereIsHeadRoom) {
    // Its underside at 1.4: a crouched capsule (1 high) passes, a standing one (2 high) does not.
    Caja("Techo bajo", {0, 1.65f, 6}, {4, 0.5f, 4});
    control->crouch = true;
    Segundos(0.5f);
    EXPECT_NEAR(cc->height(), 1.0f, 0.01f);
    // The slab covers z 4 to 8, so the walk stops under its middle. The limit on world time ends
    // the loop if the player gets stuck.
    Palanca({0, 1});
    while (Posicion().z < 6.0f && world.time().time() < 10.0f) world.Step(1 / 60.0f);

    control->crouch = false;
    Segundos(0.5f);
    // It rises only until the head-room ray (0.2 above the head) meets the ceiling.
    EXPECT_FALSE(control->CanStand());
    // The ray meets the underside at 1.4 when the head is near 1.2, hence a limit just above that.
    EXPECT_LT(cc->height(), 1.3f);
    // The flag is off, yet the speed stays the crouched one. At 2 units a second the player has
    // gone from z 6 to about 7, and this reading ends near 8, the slab's far edge.
    EXPECT_NEAR(Velocidad(0.5f).z, 2.0f, 0.05f);

    while (Posicion().z < 9.0f && world.time().time() < 20.0f) world.Step(1 / 60.0f);
    Segundos(0.5f);
    EXPECT_TRUE(control->CanStand());
    EXPECT_NEAR(cc->height(), 2.0f, 0.01f);
    EXPECT_NEAR(Velocidad(0.5f).z, 6.0f, 0.05f);
}

TEST_F(Movimiento, LandingSoundOnlyAfterAFallOfMoreThanTwoUnits) {
    engine::AudioClip caer("caer"), saltar_("saltar");
    pasos->landSound = &caer;
    pasos->jumpSound = &saltar_;
    Caja("Escalon", {0, 0.1f, 4}, {4, 0.2f, 2});
    Segundos(0.2f);

    // Up and over the step: every contact is close to the last one.
    Palanca({0, 0.5f});
    // Half stick is 3 units a second, so 3 s cover about 9 units, well past the step at z 3 to 5.
    Segundos(3.0f);
    EXPECT_GT(Posicion().z, 6.0f);
    EXPECT_EQ(Veces(caer), 0);

    jugador->transform().setPosition(Posicion() + glm::vec3(0, 4, 0));
    Segundos(2.0f);
    EXPECT_TRUE(control->IsGrounded());
    EXPECT_EQ(Veces(caer), 1);
    // Counts both clips: the landing is the one sound, and no jump sound came with it.
    EXPECT_EQ(sonidos.size(), 1u);
}

TEST_F(Movimiento, JumpAgainOnlyAfterReleasingTheButtonForAStep) {
    engine::AudioClip salto("salto");
    pasos->jumpSound = &salto;
    int saltos = 0;
    bool abajo = true;
    auto Contar = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
            world.Step(1 / 60.0f);
            // A jump counts on passing 1.3 and the next one only after dropping below 1.05; the
            // gap keeps one arc from counting twice.
            if (abajo && Posicion().y > 1.3f) {
                ++saltos;
                abajo = false;
            }
            if (Posicion().y < 1.05f) abajo = true;
        }
    };
    Contar(0.3f);
    saltar->PointerDown({0, 0});
    // Long enough to land and stand with the button still down, when a jump on mere ground contact
    // would repeat.
    Contar(2.0f);
    EXPECT_EQ(saltos, 1) << "held down, the button jumps once";
    EXPECT_TRUE(control->IsGrounded());

    saltar->PointerUp();
    Contar(3 / 60.0f);
    saltar->PointerDown({0, 0});
    Contar(1.5f);
    EXPECT_EQ(saltos, 2);
    EXPECT_EQ(Veces(salto), 2) << "one jump sound a jump";
}

TEST_F(Movimiento, SlidesDownSlopesSteeperThanTheLimitWithoutSteering) {
    struct Caso {
        float grados;
        float velocidadDeLado;  // pushing the stick across the slope
        bool acabaEnElSuelo;
    } casos[] = {{30.0f, 6.0f, false}, {60.0f, 0.0f, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grados);
        // The tilt is about z, so pushing along z steers across the slope.
        engine::BoxCollider* rampa = Caja("Rampa", {10, 2, 0}, {8, 0.2f, 12}, "Piso", {0, 0, c.grados});
        jugador->transform().setPosition({10, 4.5f, 0});
        Segundos(0.6f);
        Palanca({0, 1});
        EXPECT_NEAR(Velocidad(0.5f).z, c.velocidadDeLado, 0.5f);
        // Half a second at 6 units a second uses 3 of the 6 units to the ramp's edge; letting go
        // keeps the player on it during the wait.
        joystick->PointerUp();
        Segundos(1.5f);
        if (c.acabaEnElSuelo)
            EXPECT_LT(Posicion().y, 1.05f) << "slid down to the floor";
        else
            EXPECT_GT(Posicion().y, 2.5f) << "still standing on the ramp";
        world.Destroy(&rampa->gameObject());
        world.Step(1 / 60.0f);
    }
}

}  // namespace
}  // namespace noche::pruebas
