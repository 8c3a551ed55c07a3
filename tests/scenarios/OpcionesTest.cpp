// The menu's nightmare and skin switches and practice, in the real game from the menu: what a tap stores,
// what the next start shows, and what "Practice" leaves out of the household night.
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

struct Opciones : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("noche_opciones_" + std::string(info->name()) + "_" +
                                                std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "datos");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // A headless run from the menu on this test's data folder, kept from one run to the next.
    std::vector<json> Jugar(double segundos, const json& eventos) {
        std::ofstream(dir / "guion.json") << json{{"events", eventos}}.dump();
        EXPECT_EQ(EjecutarJuego({"--headless", "--fps", "60", "--seconds", std::to_string(segundos), "--input",
                                 (dir / "guion.json").string(), "--events", (dir / "ev.jsonl").string(),
                                 "--data-dir", (dir / "datos").string()},
                                {}, dir / "stderr.txt"),
                  0);
        std::vector<json> ev;
        std::ifstream in(dir / "ev.jsonl");
        for (std::string l; std::getline(in, l);) ev.push_back(json::parse(l));
        return ev;
    }
    json Guardados() const {
        std::ifstream in(dir / "datos" / "settings.json");
        return in ? json::parse(in, nullptr, false) : json::object();
    }
    // Whether `objeto` was on at its last report.
    static bool Activo(const std::vector<json>& ev, const std::string& objeto) {
        bool activo = false, visto = false;
        for (const json& e : ev)
            if (e.value("ev", "") == "report" && e.value("object", "") == objeto && e.value("found", false)) {
                activo = e.value("active", false);
                visto = true;
            }
        EXPECT_TRUE(visto) << objeto << " was never reported";
        return activo;
    }
};

// A tap on each switch stores it at once (1 on, 0 off) and shows its line; the next start shows what was
// stored, and a switch turned back off stores 0.
TEST_F(Opciones, TheSwitchesAreStoredByATapAndShownAtTheNextStart) {
    const json abrir = {{"t", 0.3}, {"tap", "Opciones"}};
    auto ver = [](double t) {
        return json::array({{{"t", t}, {"cmd", "report"}, {"object", "Aviso Pesadilla"}},
                            {{"t", t}, {"cmd", "report"}, {"object", "Aviso Pieles"}}});
    };
    json primera = json::array({abrir, {{"t", 1.0}, {"tap", "Pesadilla"}}});
    for (const json& e : ver(1.5)) primera.push_back(e);
    const auto ev1 = Jugar(2.0, primera);
    EXPECT_TRUE(Activo(ev1, "Aviso Pesadilla"));
    EXPECT_FALSE(Activo(ev1, "Aviso Pieles"));
    EXPECT_EQ(Guardados().value("NightMareOnOff", -1), 1);
    EXPECT_FALSE(Guardados().contains("SkinOnOff"));

    json segunda = json::array({abrir});
    for (const json& e : ver(1.0)) segunda.push_back(e);
    segunda.push_back({{"t", 1.2}, {"tap", "Pieles"}});
    segunda.push_back({{"t", 1.4}, {"tap", "Pesadilla"}});
    for (const json& e : ver(1.8)) segunda.push_back(e);
    const auto ev2 = Jugar(2.0, segunda);
    // The first reports come before the taps: what the last run stored.
    std::vector<json> antes(ev2.begin(), ev2.end());
    std::erase_if(antes, [](const json& e) { return e.value("t", 0.0) > 1.1; });
    EXPECT_TRUE(Activo(antes, "Aviso Pesadilla"));
    EXPECT_FALSE(Activo(antes, "Aviso Pieles"));
    EXPECT_FALSE(Activo(ev2, "Aviso Pesadilla"));
    EXPECT_TRUE(Activo(ev2, "Aviso Pieles"));
    EXPECT_EQ(Guardados().value("NightMareOnOff", -1), 0);
    EXPECT_EQ(Guardados().value("SkinOnOff", -1), 1);
}

// "Practice" in the difficulty list shows its tab and, in the household night, sends the old woman away
// and leaves the girl's apparition out; any other difficulty keeps both.
TEST_F(Opciones, PracticeFromTheFolderLeavesTheOldWomanAndTheGirlOutOfTheHouseholdNight) {
    for (const auto& [dificultad, presentes] : {std::pair{"Practice", false}, std::pair{"Normal", true}}) {
        SCOPED_TRACE(dificultad);
        const auto ev = Jugar(4.0, json::array({
                                       {{"t", 0.3}, {"tap", "Jugar"}},
                                       {{"t", 1.0}, {"cmd", "set"}, {"object", "Dificultad"}, {"value", dificultad}},
                                       {{"t", 1.2}, {"cmd", "report"}, {"object", "Pestaña Practica"}},
                                       {{"t", 1.5}, {"tap", "JugarHogar"}},
                                       {{"t", 3.5}, {"cmd", "report"}, {"object", "Abuela"}},
                                       {{"t", 3.5}, {"cmd", "report"}, {"object", "Aparicion"}},
                                   }));
        EXPECT_EQ(Activo(ev, "Pestaña Practica"), !presentes);
        EXPECT_EQ(Activo(ev, "Abuela"), presentes);
        EXPECT_EQ(Activo(ev, "Aparicion"), presentes);
    }
}

}  // namespace
}  // namespace noche::escenarios
