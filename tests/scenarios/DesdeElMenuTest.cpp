// The game started as a player starts it: the loader, the menu, a link and the play buttons, read from
// the event log of the real binary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/fixtures/Juego.h"

namespace noche::escenarios {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game through the EjecutarJuego and JugarGuion fixtures with a timed script of taps and
// commands, then checks the JSON events it logged. The first test writes its own script and reads
// the log back itself, leaving the menu's settings as they start. The later ones go through
// JugarDesdeElMenu, which sets the difficulty list and returns the parsed events, and Tiempos,
// which reduces them to the times of one kind. Expected times are derived from the moment of a
// scripted tap or of an earlier scene load, so moving a tap means moving the numbers that depend
// on it.
TEST(DesdeElMenu, PlayFromTheMenuLogsTheModeAndGoesToTheOpeningAndAHeadlessLinkNeverOpens) {
    // The process id keeps test processes running at the same time from sharing a script, log or
    // data directory.
    const fs::path dir = fs::temp_directory_path() / ("noche-desde-el-menu-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game is launched to read the script.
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
    // The events are already in memory, so the directory can go before the assertions below, any
    // of which may end the test early.
    fs::remove_all(dir);

    std::vector<std::string> escenas;
    // These point into ev, which must not grow or be reordered while they are in use. A later
    // event of the same kind replaces an earlier one.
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
    // Fatal, because the next three lines index the list without checking.
    ASSERT_GE(escenas.size(), 3u);
    EXPECT_EQ(escenas[0], "Cargador");
    EXPECT_EQ(escenas[1], "Menu");
    EXPECT_EQ(escenas[2], "EscenaPatio");
    EXPECT_NEAR(patio, 1.5, 0.05);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ((*link)["opened"], false);
    EXPECT_TRUE((*link)["url"].get<std::string>().starts_with("https://"));
    ASSERT_NE(settings, nullptr);
    // No event touched the difficulty list, so this is the value the menu starts with.
    EXPECT_EQ((*settings)["dificultad"], "Dificil");
    EXPECT_EQ((*settings)["bloqueosAdicionales"], false);
    EXPECT_EQ((*settings)["pisosCrujen"], true);
    EXPECT_EQ((*settings)["modoFantasma"], false);
    EXPECT_TRUE((*settings)["codigoEnEscena"].is_null());
    // The settings must be logged no later than the opening's load; the tiny margin lets both
    // carry the same time.
    EXPECT_LT((*settings)["t"].get<double>(), patio + 1e-9);
}

// The menu's own way into a night: "Jugar" opens the folder, the list is set to Normal as a finger would,
// the folder's play starts the opening. Returns every event of the run.
std::vector<json> JugarDesdeElMenu(const std::string& nombre, double segundos, json extra) {
    json eventos = json::array({{{"t", 0.5}, {"tap", "Jugar"}},
                                {{"t", 1.0}, {"cmd", "set"}, {"object", "Dificultad"}, {"value", 2}},
                                {{"t", 1.5}, {"tap", "JugarCarpeta"}}});
    // Extra events are appended after the three menu taps, whatever their times.
    for (json& e : extra) eventos.push_back(std::move(e));
    return JugarGuion("menu-" + nombre, segundos, eventos);
}

// The time of every event of kind `ev` (and, when given, `campo` equal to `valor`).
std::vector<double> Tiempos(const std::vector<json>& ev, const std::string& tipo,
                            const std::string& campo = {}, const std::string& valor = {}) {
    std::vector<double> t;
    // With an empty campo the kind alone decides. Otherwise an event lacking the field counts as
    // "", and a field that is present must hold a string, since value() throws on another type.
    for (const json& e : ev)
        if (e["ev"] == tipo && (campo.empty() || e.value(campo, "") == valor))
            t.push_back(e["t"].get<double>());
    return t;
}

constexpr double kCuadro = 1.0 / 60;

TEST(DesdeElMenu, NormalFromTheMenuPlaysTheWholeOpeningThenTheHouseWhosePursuerWakesAfter40Seconds) {
    const auto ev = JugarDesdeElMenu("entera", 96, json::array());
    std::vector<std::string> escenas;
    for (const json& e : ev)
        if (e["ev"] == "scene_loaded") escenas.push_back(e["scene"]);
    // The whole list is compared, so a repeated or additional scene load fails too.
    ASSERT_EQ(escenas, (std::vector<std::string>{"Cargador", "Menu", "EscenaPatio", "Scene"}));
    const auto settings = Tiempos(ev, "settings");
    ASSERT_EQ(settings.size(), 1u);
    for (const json& e : ev)
        if (e["ev"] == "settings") {
            EXPECT_EQ(e["dificultad"], "Normal");
            EXPECT_EQ(e["bloqueosAdicionales"], false);
        }
    // at(0) throws when there is no such load, which fails the test instead of reading past the
    // end.
    const double patio = Tiempos(ev, "scene_loaded", "scene", "EscenaPatio").at(0);
    const double casa = Tiempos(ev, "scene_loaded", "scene", "Scene").at(0);
    EXPECT_NEAR(patio, 1.5, 2 * kCuadro);
    EXPECT_NEAR(casa - patio, 51.5, 2 * kCuadro);
    const auto patrulla = Tiempos(ev, "pursuer_state", "state", "patrol");
    ASSERT_FALSE(patrulla.empty());
    // The house loads near 1.5 + 51.5 = 53 s, so patrol begins near 93 s and the 96 s run leaves
    // about 3 s beyond it.
    EXPECT_NEAR(patrulla[0] - casa, 40.0, 2 * kCuadro);
    EXPECT_EQ(Tiempos(ev, "pursuer_state", "state", "chase").size(), 0u);
}

TEST(DesdeElMenu, SkippingTheOpeningReachesAHouseWithTheLocksOfNormal) {
    // Skipped 10 s into the opening; Normal holds the door with the red and blue padlocks, the board and
    // the electricity, never the rope or the pipe.
    json extra = json::array({{{"t", 11.5}, {"tap", "Saltar"}}});
    const std::vector<std::pair<std::string, bool>> trabas = {
        {"Candado Rojo", true},       {"Candado Azul", true}, {"Traba Madera", true},
        {"Traba Electricidad", true}, {"Soga", false},        {"Tubo", false}};
    // The reports are asked for at 14 s, between the house's load near 13 s and the end of the run
    // at 15 s.
    for (const auto& [nombre, _] : trabas)
        extra.push_back({{"t", 14.0}, {"cmd", "report"}, {"object", nombre}});
    const auto ev = JugarDesdeElMenu("saltada", 15, std::move(extra));
    const auto casa = Tiempos(ev, "scene_loaded", "scene", "Scene");
    ASSERT_EQ(casa.size(), 1u);
    EXPECT_NEAR(casa[0], 11.5 + 1.5, 2 * kCuadro);
    for (const auto& [nombre, activa] : trabas) {
        const json* r = nullptr;
        for (const json& e : ev)
            if (e["ev"] == "report" && e["object"] == nombre) r = &e;
        ASSERT_NE(r, nullptr) << nombre;
        // Found is expected even for the rope and the pipe: an unused lock is present but
        // inactive.
        EXPECT_EQ((*r)["found"], true) << nombre;
        EXPECT_EQ((*r)["active"], activa) << nombre;
    }
}

}  // namespace
}  // namespace noche::escenarios
