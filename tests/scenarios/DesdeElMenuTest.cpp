// The game started as a player starts it: the loader, the menu, a link and the play buttons, read from
// the event log of the real binary.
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

TEST(DesdeElMenu, PlayFromTheMenuLogsTheModeAndGoesToTheOpeningAndAHeadlessLinkNeverOpens) {
    const fs::path dir = fs::temp_directory_path() / ("noche-desde-el-menu-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "menu.json") << R"({"events": [
        {"t": 0.5, "tap": "Enlace Channel"},
        {"t": 1.0, "tap": "Jugar"},
        {"t": 1.5, "tap": "JugarCarpeta"}]})";
    const int status =
        EjecutarJuego({"--headless", "--seconds", "2", "--input", (dir / "menu.json").string(), "--events",
                       (dir / "ev.jsonl").string(), "--data-dir", (dir / "datos").string()},
                      {}, {});
    ASSERT_EQ(status, 0);
    std::vector<json> ev;
    std::ifstream in(dir / "ev.jsonl");
    for (std::string l; std::getline(in, l);) ev.push_back(json::parse(l));
    fs::remove_all(dir);

    std::vector<std::string> escenas;
    const json* link = nullptr;
    const json* settings = nullptr;
    double patio = -1;
    for (const json& e : ev) {
        if (e["ev"] == "scene_loaded") {
            escenas.push_back(e["scene"]);
            if (e["scene"] == "EscenaPatio") patio = e["t"].get<double>();
        }
        if (e["ev"] == "link") link = &e;
        if (e["ev"] == "settings") settings = &e;
    }
    ASSERT_GE(escenas.size(), 3u);
    EXPECT_EQ(escenas[0], "Cargador");
    EXPECT_EQ(escenas[1], "Menu");
    EXPECT_EQ(escenas[2], "EscenaPatio");
    EXPECT_NEAR(patio, 1.5, 0.05);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ((*link)["opened"], false);
    EXPECT_TRUE((*link)["url"].get<std::string>().starts_with("https://"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ((*settings)["dificultad"], "Dificil");
    EXPECT_EQ((*settings)["bloqueosAdicionales"], false);
    EXPECT_EQ((*settings)["pisosCrujen"], true);
    EXPECT_EQ((*settings)["modoFantasma"], false);
    EXPECT_TRUE((*settings)["codigoEnEscena"].is_null());
    EXPECT_LT((*settings)["t"].get<double>(), patio + 1e-9);
}

}  // namespace
}  // namespace noche::escenarios
