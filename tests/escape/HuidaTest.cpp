// The way out of a night and the way in: the escape cinematic in the house, the exit scene's run-out
// and the opening's cinematic with its skip, on the project's own scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "escape/CamaraFinal.h"
#include "escape/Exterior.h"
#include "escape/PuertaFinal.h"
#include "game/EstadoEscena.h"
#include "game/Pruebas.h"
#include "game/UI_Canvas.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace noche {
namespace {

constexpr float kCuadro = 1 / 60.f;

// Steps one frame at a time until `t` seconds of unscaled time have passed since the world began.
void Hasta(engine::World& w, float t) {
    while (w.time().unscaledTime() + kCuadro / 2 < t) w.Step(kCuadro);
}

// Counts the loads of one scene and remembers the time of the first.
struct Cargas {
    Cargas(engine::World& w, std::string escena) : world(w) {
        id = w.scenes().AddSceneLoadedListener([this, escena](engine::Scene& s, engine::LoadSceneMode) {
            if (s.name() != escena) return;
            if (veces++ == 0) primera = world.time().unscaledTime();
        });
    }
    ~Cargas() { world.scenes().RemoveSceneLoadedListener(id); }
    engine::World& world;
    int id = 0;
    int veces = 0;
    std::optional<float> primera;
};

TEST(Huida, TheOpenedDoorEmptiesTheHouseAtTheCinematicAndEndsInTheExitScene) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Scene"));
    Cargas salida(m.world, "EscenaSalida");
    m.world.StepSeconds(0.5f);
    PuertaFinal* puerta = servicio<PuertaFinal>(m.world);
    Jugador* jugador = m.world.FindObjectOfType<Jugador>(true);
    Psicopata* psicopata = m.world.FindObjectOfType<Psicopata>(true);
    CamaraFinal* rig = m.world.FindObjectOfType<CamaraFinal>(true);
    ASSERT_TRUE(puerta && jugador && psicopata && rig && servicio<UI_Canvas>(m.world));
    engine::GameObject* camara = rig->transform().GetChildObject(0);
    ASSERT_NE(camara, nullptr);
    EXPECT_FALSE(camara->activeSelf()) << "the cinematic's camera waits for the door";

    puerta->trabas_desbloqueadas = puerta->trabas_a_desbloquear();
    puerta->accion_general();
    ASSERT_TRUE(puerta->abierta);
    const float abierta = m.world.time().unscaledTime();

    // Before the cinematic the player stands frozen at the door, alive.
    Hasta(m.world, abierta + 0.95f);
    EXPECT_TRUE(jugador->gameObject().activeSelf());
    EXPECT_FALSE(jugador->muerto);
    // The pursuer would gladly attack: the open door holds it back.
    psicopata->transform().setPosition(jugador->transform().position() + glm::vec3(0.8f, -1.0f, 0));
    m.world.Step(kCuadro);
    Hasta(m.world, abierta + 1.0f + kCuadro);
    EXPECT_FALSE(jugador->gameObject().activeSelf());
    EXPECT_FALSE(psicopata->gameObject().activeSelf());
    EXPECT_FALSE(jugador->muerto);
    EXPECT_EQ(servicio<EstadoEscena>(m.world)->ObtenerHora(), 0);
    EXPECT_TRUE(camara->activeInHierarchy());
    ASSERT_NE(rig->transform().parent(), nullptr);
    EXPECT_EQ(rig->transform().parent()->gameObject().name(), "Entidad");
    EXPECT_LT(glm::length(rig->transform().position()), 1e-4f);

    EXPECT_FALSE(servicio<UI_Canvas>(m.world)->pantalla_negra->activeSelf());
    Hasta(m.world, abierta + 4.5f);
    EXPECT_TRUE(servicio<UI_Canvas>(m.world)->pantalla_negra->activeSelf());
    EXPECT_EQ(m.Activa(), "Scene");
    Hasta(m.world, abierta + 5.2f);
    EXPECT_EQ(m.Activa(), "EscenaSalida");
    ASSERT_TRUE(salida.primera.has_value());
    EXPECT_NEAR(*salida.primera - abierta, 5.0f, 2 * kCuadro);
    EXPECT_EQ(salida.veces, 1);
}

TEST(Huida, TheExitSceneShowsItsSignAt9_7AndGoesToTheMenuAt12) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("EscenaSalida"));
    Cargas menu(m.world, "Menu");
    m.world.Step(kCuadro);
    ASSERT_NE(servicio<UI_Canvas>(m.world), nullptr);
    engine::GameObject* cartel = servicio<UI_Canvas>(m.world)->cartel_fin;
    ASSERT_NE(cartel, nullptr);
    Hasta(m.world, 9.6f);
    EXPECT_FALSE(cartel->activeSelf());
    Hasta(m.world, 9.8f);
    EXPECT_TRUE(cartel->activeSelf());
    Hasta(m.world, 11.9f);
    EXPECT_EQ(m.Activa(), "EscenaSalida");
    Hasta(m.world, 12.1f);
    EXPECT_EQ(m.Activa(), "Menu");
    ASSERT_TRUE(menu.primera.has_value());
    EXPECT_NEAR(*menu.primera, 12.0f, 2 * kCuadro);
}

// The opening loads the house once: 51.5 s in when left alone, 1.5 s after a skip.
TEST(Huida, TheOpeningLoadsTheHouseOnceAfterItsCinematicOrASkip) {
    struct Caso {
        std::optional<float> salto;
        float casa;
    };
    for (const Caso& c :
         {Caso{std::nullopt, 51.5f}, Caso{49.0f, 50.5f}, Caso{10.0f, 11.5f}, Caso{0.2f, 1.7f}}) {
        SCOPED_TRACE(c.salto ? "skipped at " + std::to_string(*c.salto) : std::string("not skipped"));
        pruebas::DatosTemporales datos;
        pruebas::MundoConEscenas m;
        datos.Dar(m.world);
        ASSERT_TRUE(m.Cargar("EscenaPatio"));
        Cargas casa(m.world, "Scene");
        m.world.Step(kCuadro);
        engine::GameObject* saltar = m.world.Find("Saltar");
        ASSERT_NE(saltar, nullptr);
        engine::GameObject* cargador = m.world.Find("Cargador");
        ASSERT_NE(cargador, nullptr) << "the loading overlay is switched on at the first frame";
        if (c.salto) {
            Hasta(m.world, *c.salto);
            EXPECT_EQ(engine::SendTap(*saltar, {}), 1) << "the skip button takes the tap";
            EXPECT_FALSE(saltar->activeSelf());
            // A second press (the button is gone, but the operation is reachable by name) changes nothing.
            Exterior* exterior = m.world.FindObjectOfType<Exterior>();
            ASSERT_NE(exterior, nullptr);
            EXPECT_TRUE(exterior->saltado);
            exterior->Saltar();
        }
        Hasta(m.world, c.casa - 0.1f);
        EXPECT_EQ(casa.veces, 0);
        Hasta(m.world, c.casa + 0.1f);
        ASSERT_TRUE(casa.primera.has_value());
        EXPECT_NEAR(*casa.primera, c.casa, 2 * kCuadro);
        m.world.StepSeconds(0.5f);
        EXPECT_EQ(casa.veces, 1);
    }
}

}  // namespace
}  // namespace noche
