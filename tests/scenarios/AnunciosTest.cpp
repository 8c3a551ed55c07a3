// The ads of a run, read from the event log of the real binary: the SDK starts with the first menu, whose
// interstitial a player closes; a night from the menu shows none; a ghost-mode game gives its notice at
// play and its interstitial 5 s later.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/fixtures/Juego.h"

namespace noche::escenarios {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> Ejecutar(const std::string& nombre, double segundos, const json& eventos) {
    return JugarGuion("anuncios-" + nombre, segundos, eventos);
}

double Carga(const std::vector<json>& ev, const std::string& escena) {
    for (const json& e : ev)
        if (e["ev"] == "scene_loaded" && e["scene"] == escena) return e["t"].get<double>();
    ADD_FAILURE() << escena << " never loaded";
    return -1.0;
}

std::vector<json> DeTipo(const std::vector<json>& ev, const std::string& tipo) {
    std::vector<json> out;
    for (const json& e : ev)
        if (e["ev"] == tipo) out.push_back(e);
    return out;
}

constexpr double kCuadro = 1.0 / 60;

TEST(Anuncios, TheFirstMenusInterstitialClosesAndReloadsAndANightShowsNone) {
    const json guion = json::array({{{"t", 6.2}, {"tap", "Cerrar Anuncio"}},
                                    {{"t", 6.5}, {"tap", "Jugar"}},
                                    {{"t", 7.0}, {"cmd", "set"}, {"object", "Dificultad"}, {"value", 2}},
                                    {{"t", 7.5}, {"tap", "JugarCarpeta"}},
                                    {{"t", 9.0}, {"tap", "Saltar"}}});
    const auto ev = Ejecutar("noche", 30, guion);
    const double menu = Carga(ev, "Menu"), patio = Carga(ev, "EscenaPatio"), casa = Carga(ev, "Scene");
    const auto ads = DeTipo(ev, "ad");
    ASSERT_GE(ads.size(), 6u);
    EXPECT_EQ(ads[0]["what"], "init");
    EXPECT_GE(ads[0]["t"].get<double>(), menu);
    EXPECT_LT(ads[0]["t"].get<double>(), menu + 0.1);
    EXPECT_EQ(ads[1]["what"], "load_requested");
    EXPECT_EQ(ads[2]["what"], "ready");
    EXPECT_EQ(ads[3]["what"], "shown");
    EXPECT_EQ(ads[3]["placement"], "Startup");
    EXPECT_LT(ads[3]["t"].get<double>(), patio);
    EXPECT_EQ(ads[4]["what"], "closed");
    EXPECT_NEAR(ads[4]["t"].get<double>(), 6.2, 2 * kCuadro);
    EXPECT_EQ(ads[5]["what"], "load_requested");
    EXPECT_NEAR(casa, 10.5, 2 * kCuadro);  // and the night goes on for almost 20 s
    for (const json& a : ads) {
        if (a["t"].get<double>() >= patio) {
            EXPECT_NE(a["what"], "shown") << a.dump();
        }
    }
}

TEST(Anuncios, AGhostModeGameGivesItsNoticeAtPlayAndItsInterstitialFiveSecondsLater) {
    // Played before the first menu's ad has loaded, so its wait for the ad is all the menu's.
    const json guion = json::array({{{"t", 0.5}, {"tap", "Jugar"}},
                                    {{"t", 1.0}, {"cmd", "set"}, {"object", "Dificultad"}, {"value", 4}},
                                    {{"t", 1.5}, {"tap", "JugarCarpeta"}}});
    const auto ev = Ejecutar("fantasma", 8, guion);
    const auto avisos = DeTipo(ev, "ad_notice");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0]["text"], "When playing ghost mode, you will be shown an ad in 5 seconds.");
    const double aviso = avisos[0]["t"].get<double>();
    EXPECT_NEAR(aviso, 1.5, 2 * kCuadro);
    std::vector<json> mostrados;
    for (const json& a : DeTipo(ev, "ad"))
        if (a["what"] == "shown") mostrados.push_back(a);
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0]["placement"], "Ghost_Mode");
    EXPECT_NEAR(mostrados[0]["t"].get<double>() - aviso, 5.0, 2 * kCuadro);
    for (const json& s : DeTipo(ev, "settings")) EXPECT_EQ(s["modoFantasma"], true);
}

}  // namespace
}  // namespace noche::escenarios
