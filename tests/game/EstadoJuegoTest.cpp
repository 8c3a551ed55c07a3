// The chosen game mode: derived flags, and survival of the menu scene's settings object.
#include "game/EstadoJuego.h"

#include <gtest/gtest.h>

#include "game/Pruebas.h"

namespace noche {
namespace {

using D = EstadoJuego::Dificultad;

// Checks the flags derived from a difficulty and the lifetime of the settings object. The first
// test calls static functions against a table of the five modes and needs no world; the second
// loads the real menu, changes its settings object and follows that same pointer through further
// scene loads.
TEST(EstadoJuego, CreakingFloorsAndGhostModeFollowTheDifficulty) {
    struct Caso {
        D dificultad;
        bool crujen;
        bool fantasma;
    };
    for (const Caso& c :
         {Caso{D::Extrema, true, false}, Caso{D::Dificil, true, false}, Caso{D::Normal, false, false},
          Caso{D::Facil, false, false}, Caso{D::Fantasma, true, true}}) {
        EXPECT_EQ(EstadoJuego::PisosCrujen(c.dificultad), c.crujen) << static_cast<int>(c.dificultad);
        EXPECT_EQ(EstadoJuego::ModoFantasma(c.dificultad), c.fantasma) << static_cast<int>(c.dificultad);
    }
}

TEST(EstadoJuego, ReloadingTheMenuKeepsTheFirstSettingsObjectAndItsValues) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Menu"));
    EstadoJuego* primero = servicio<EstadoJuego>(m.world);
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(primero->dificultad, D::Dificil);
    // These values differ from the hard mode the menu starts with, so a fresh object taking over
    // would show.
    primero->EstablecerOpciones(D::Facil, true, false, false, std::string("1234"));

    // The patio between the two menus also checks that the object outlives a change to another
    // scene.
    for (const char* escena : {"Menu", "EscenaPatio", "Menu"}) {
        ASSERT_TRUE(m.Cargar(escena));
        m.world.StepSeconds(0.1f);
    }
    EXPECT_EQ(m.world.FindObjectsOfType<EstadoJuego>(true).size(), 1u);
    ASSERT_EQ(servicio<EstadoJuego>(m.world), primero);
    EXPECT_EQ(primero->dificultad, D::Facil);
    EXPECT_TRUE(primero->bloqueosAdicionales);
    EXPECT_EQ(primero->codigoEnEscena, std::optional<std::string>("1234"));
}

}  // namespace
}  // namespace noche
