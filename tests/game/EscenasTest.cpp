// The project's scene files load and run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/EstadoEscena.h"
#include "game/Layers.h"
#include "game/Pruebas.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"

namespace noche {
namespace {

std::vector<std::string> EscenasDelProyecto() {
    std::ifstream in(std::filesystem::path(NOCHE_ASSETS_DIR) / "project" / "scenes.json");
    return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

TEST(Escenas, EveryListedSceneLoadsAndRunsTwoSeconds) {
    const auto escenas = EscenasDelProyecto();
    ASSERT_FALSE(escenas.empty());
    for (const std::string& escena : escenas) {
        pruebas::DatosTemporales datos;
        pruebas::MundoConEscenas m;
        datos.Dar(m.world);
        engine::LogCapture log;
        ASSERT_TRUE(m.Cargar(escena));
        m.world.StepSeconds(2.0f);
        EXPECT_FALSE(log.Contains("was not loaded")) << escena;
        EXPECT_FALSE(m.Activa().empty()) << escena;
    }
}

// The layer constants the game's code compiles against are the ones a world loaded from the project has.
TEST(Escenas, TheCompiledLayersAreTheProjectsOwn) {
    pruebas::MundoConEscenas m;
    for (std::size_t i = 0; i < kNombresDeCapas.size(); ++i) {
        if (kNombresDeCapas[i].empty()) continue;
        EXPECT_EQ(m.world.project().NameToLayer(kNombresDeCapas[i]), static_cast<int>(i)) << kNombresDeCapas[i];
    }
    EXPECT_EQ(m.world.project().LayerToName(capa::PisoAgente), "PisoAgente");
    EXPECT_EQ(mascara::Hueso, 1u << m.world.project().NameToLayer("Hueso"));
}

TEST(Escenas, TheHouseStartedAloneHidesTheHudAndPlacesItsItems) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Scene"));
    m.world.Step(1 / 60.f);
    ASSERT_NE(servicio<EstadoEscena>(m.world), nullptr);
    ASSERT_NE(servicio<UI_Canvas>(m.world), nullptr);
    ASSERT_NE(servicio<Sonidos>(m.world), nullptr);
    EXPECT_NE(servicio<Sonidos>(m.world)->piso_cruje.size(), 0u);
    EXPECT_NE(servicio<Sonidos>(m.world)->seleccionar_2, nullptr);
    const UI_Canvas& ui = *servicio<UI_Canvas>(m.world);
    EXPECT_FALSE(ui.hora->activeSelf());
    EXPECT_FALSE(ui.game_over->activeSelf());
    // The controls wait for the eyes to open.
    EXPECT_FALSE(ui.joystick->activeSelf());
    // Without the menu the house's own settings object applies: the hard set with the extra locks.
    const EstadoEscena& e = *servicio<EstadoEscena>(m.world);
    EXPECT_TRUE(e.candadoAzul->activeSelf());
    EXPECT_TRUE(e.tubo->activeSelf());
}

}  // namespace
}  // namespace noche
