// Pick-up objects: taking, dropping and throwing, landing sounds and noises, floating in water.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "MundoObjetos.h"

namespace noche::pruebas {
namespace {

using Objetos = MundoObjetos;

// Taking with a full hand is one call that does two jobs: accion_general on martillo first
// releases whatever cartera->objeto_en_mano holds, then takes the new object. A taken object
// becomes inactive, so llave being active again is the sign that it was really let go and not
// merely replaced in the hand.
TEST_F(Objetos, TakingWhileCarryingDropsTheFirstAtTheFeetBeforeTakingTheNew) {
    Objeto* llave = Nuevo("Llave", {1, 0.1f, 2});
    Objeto* martillo = Nuevo("Martillo", {-1, 0.1f, 2});
    Cuadros(1);

    llave->accion_general();
    EXPECT_EQ(cartera->objeto_en_mano, llave);
    EXPECT_FALSE(llave->gameObject().activeSelf());

    martillo->accion_general();
    EXPECT_EQ(cartera->objeto_en_mano, martillo);
    EXPECT_FALSE(martillo->gameObject().activeSelf());
    ASSERT_TRUE(llave->gameObject().activeSelf());
    EXPECT_TRUE(llave->enVuelo());
    // Measured from the camera object, so the check doesn't depend on where the player stands: the
    // first object reappears 0.3 below it with no sideways offset.
    const glm::vec3 pies = llave->transform().position() - camaraObj->transform().position();
    EXPECT_NEAR(pies.x, 0.0f, 1e-4f);
    EXPECT_NEAR(pies.y, -0.3f, 1e-4f);
    EXPECT_NEAR(pies.z, 0.0f, 1e-4f);
    engine::Rigidbody* rb = llave->cuerpo();
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
    // No frame has run since the drop, so gravity hasn't changed the speed yet and exactly 1
    // downwards is expected.
    const glm::vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, -1.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);

    // The drop is over before the take starts.
    const auto tomados = Eventos("item_taken");
    const auto soltados = Eventos("item_dropped");
    ASSERT_EQ(tomados.size(), 2u);
    ASSERT_EQ(soltados.size(), 1u);
    EXPECT_EQ(soltados[0]["item"], "Llave");
    // A drop forced by taking another object is logged as not thrown.
    EXPECT_EQ(soltados[0]["thrown"], false);
    EXPECT_EQ(tomados[1]["item"], "Martillo");
    EXPECT_EQ(Veces(banco->agarrar_objeto), 2);
}

// accion_secundaria may be called on an object that isn't the one in hand. Both cases are tried,
// an empty hand and a hand holding llave, and neither may start a flight, empty the hand or log a
// drop.
TEST_F(Objetos, ReleasingSomethingElseOrNothingLeavesTheObjectAlone) {
    Objeto* llave = Nuevo("Llave", {1, 0.1f, 2});
    Objeto* otra = Nuevo("Otra", {-1, 0.1f, 2});
    Cuadros(1);
    otra->accion_secundaria(true);  // nothing carried
    llave->accion_general();
    otra->accion_secundaria(true);  // carried is not this one
    EXPECT_EQ(cartera->objeto_en_mano, llave);
    EXPECT_FALSE(otra->enVuelo());
    EXPECT_TRUE(Eventos("item_dropped").empty());
}

TEST_F(Objetos, ThrownForwardSpinsAWholeNumberOfRadiansFromMinusThreeToTwo) {
    Objeto* botella = Nuevo("Botella", {0, 0.1f, 2});
    Cuadros(1);
    std::set<int> vistos;
    // Forty throws on three axes give 120 draws. If the six values are equally likely, the chance
    // of missing one of them is about two in a thousand million, so the random spin doesn't make
    // the test flaky. No frame runs inside the loop, so position and velocities are read just as
    // the throw set them.
    for (int i = 0; i < 40; ++i) {
        botella->accion_general();
        botella->accion_secundaria(true);
        const glm::vec3 v = botella->cuerpo()->velocity();
        ASSERT_NEAR(v.z, 5.0f, 1e-4f);
        ASSERT_NEAR(botella->transform().position().y, 1.5f, 1e-4f);
        const glm::vec3 w = botella->cuerpo()->angularVelocity();
        for (int k = 0; k < 3; ++k) {
            const float c = w[k];
            // Small whole numbers are exact in a float, so the comparison needs no tolerance and
            // the cast below loses nothing.
            ASSERT_EQ(c, std::round(c));
            vistos.insert(static_cast<int>(c));
        }
    }
    // Comparing whole sets fails for a missing value and also for a stray one: 3 must not turn up,
    // because the range stops at 2.
    EXPECT_EQ(vistos, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

// Thrown at a wall just ahead: it bounces off the wall (not a floor), then lands on the floor.
struct Caida {
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
    const char* nombre;
    Objeto::SonidoAlCaer sonido;
    bool liviano;
    // How many "noise" events the landing should log, checked apart from the sound that is played.
    int ruidos;
    float volumen;  // of the landing sound; 0 for silence
};

class Caidas : public MundoObjetos, public ::testing::WithParamInterface<Caida> {};

TEST_P(Caidas, OnlyTheFloorLandingSoundsAndIsHeard) {
    const Caida& caso = GetParam();
    Caja("Pared", {0, 1, 1.2f}, {4, 2, 0.2f});
    // Starts at z -3, on the far side of the origin from the wall at z 1.2, so it isn't shut off
    // behind the wall.
    Objeto* o = Nuevo("Cosa", {0, 0.1f, -3});
    o->sonidoAlCaer = caso.sonido;
    Campo(*o, "liviano", caso.liviano);
    Cuadros(1);
    o->accion_general();
    // Forgets the sound of taking the object. The two lists are read by the same index, so they
    // are cleared together.
    sonidos.clear();
    volumenes.clear();
    o->accion_secundaria(true);
    Segundos(3);

    const auto ruidos = Eventos("noise");
    ASSERT_EQ(static_cast<int>(ruidos.size()), caso.ruidos);
    // The height tells the two hits apart: a noise from the wall would be logged well above 0.3.
    for (const auto& r : ruidos) EXPECT_LT(r["position"][1].get<float>(), 0.3f);  // on the floor
    std::vector<const engine::AudioClip*> esperados;
    if (caso.volumen > 0) {
        // Fatal, because the next lines read the first element of both lists.
        ASSERT_EQ(sonidos.size(), 1u);
        EXPECT_FLOAT_EQ(volumenes[0], caso.volumen);
        // Glass has one clip, while the other kind may play either of two, so both are accepted.
        if (caso.sonido == Objeto::SonidoAlCaer::Vidrio)
            EXPECT_EQ(sonidos[0], banco->caida_botella);
        else
            EXPECT_TRUE(sonidos[0] == banco->caida_objeto[0] || sonidos[0] == banco->caida_objeto[1]);
        EXPECT_FALSE(o->enVuelo());
    } else {
        EXPECT_TRUE(sonidos.empty());
        EXPECT_TRUE(o->enVuelo());  // a light object stays flagged until it is taken again
    }
}

// The light row keeps the glass sound on purpose: its silence can then come only from liviano and
// not from the chosen sound.
INSTANTIATE_TEST_SUITE_P(Objetos, Caidas,
                         ::testing::Values(Caida{"Vidrio", Objeto::SonidoAlCaer::Vidrio, false, 1, 0.225f},
                                           Caida{"Solido", Objeto::SonidoAlCaer::Solido, false, 1, 0.75f},
                                           Caida{"Liviano", Objeto::SonidoAlCaer::Vidrio, true, 0, 0.0f}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// A pool beside the room: a bottom tagged "Agua" and above it a water volume whose centre is at y 0.6.
TEST_F(Objetos, IntoWaterItSplashesSilentlyFloatsUpAndRestsHalfASecondAfterEntering) {
    Caja("Fondo", {20, 0.05f, 0}, {4, 0.1f, 4}, "Agua");
    // The volume reaches from y 0.1, the top of the bottom box, up to 1.1.
    engine::BoxCollider* agua = Caja("Agua", {20, 0.6f, 0}, {4, 1, 4}, "Agua", true);
    Objeto* o = Nuevo("Cosa", {0, 0.1f, 2});
    Cuadros(1);
    o->accion_general();
    // The object is released from the camera, so moving the camera over the pool makes it fall
    // into the water.
    camaraObj->transform().setPosition({20, 1.6f, 0});
    sonidos.clear();
    volumenes.clear();
    o->accion_secundaria(false);

    // Frames until the body is inside the volume.
    const float techo = agua->transform().position().y + 0.5f;
    int cuadros = 0;
    // With the surface at 1.1 the loop ends once the object's position is at or below 1.2. The
    // limit of 120 frames turns an object that never falls into a failure instead of an endless
    // loop.
    while (o->transform().position().y - 0.1f > techo && cuadros < 120) {
        Cuadros(1);
        ++cuadros;
    }
    ASSERT_LT(cuadros, 120);
    // The two waits bracket the half second: still moving freely at 0.4 s after entering, at rest
    // by 0.6 s.
    Segundos(0.4f);
    EXPECT_FALSE(o->cuerpo()->isKinematic());
    Segundos(0.2f);
    ASSERT_TRUE(o->cuerpo()->isKinematic());
    EXPECT_FALSE(o->cuerpo()->useGravity());
    EXPECT_EQ(o->cuerpo()->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousSpeculative);

    const glm::vec3 quieto = o->transform().position();
    // Once kinematic, the object may still rise to the centre of the water at 0.6, but it must not
    // drift sideways from where it stopped.
    Segundos(8);
    const glm::vec3 p = o->transform().position();
    EXPECT_NEAR(p.y, 0.6f, 0.02f);
    EXPECT_FLOAT_EQ(p.x, quieto.x);
    EXPECT_FLOAT_EQ(p.z, quieto.z);
    // At least one and not exactly one, since both the volume and the bottom are tagged "Agua" and
    // the object may meet each.
    EXPECT_GE(Veces(banco->caida_al_agua), 1);
    for (float v : volumenes) EXPECT_FLOAT_EQ(v, 0.2f);
    EXPECT_TRUE(Eventos("noise").empty());
}

}  // namespace
}  // namespace noche::pruebas
