// The scenes around the house, played by the real game headless and read from its event log: the exit
// scene back to the menu, the opening with a skip into the house, the lost night back to the menu.
#include <gtest/gtest.h>

#include <cstdlib>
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

constexpr double kCuadro = 1.0 / 60;

struct Flujo : ::testing::Test {
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("noche_Flujo_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        setenv("NOCHE_ASSETS_DIR", NOCHE_ASSETS_DIR, 1);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Plays `escena` for `segundos` with the timeline `eventos`; the scenes loaded, in order, with their
    // time.
    std::vector<json> Jugar(const std::string& escena, double segundos, const json& eventos) {
        std::ofstream(dir / "guion.json") << json{{"events", eventos}}.dump();
        const int status =
            EjecutarJuego({"--headless", "--scene", escena, "--fps", "60", "--seconds",
                           std::to_string(segundos), "--input", (dir / "guion.json").string(), "--events",
                           (dir / "e.jsonl").string(), "--data-dir", (dir / "data").string()},
                          {}, dir / "stderr.txt");
        EXPECT_EQ(status, 0);
        std::vector<json> cargas;
        std::ifstream in(dir / "e.jsonl");
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << line;
            if (!j.is_discarded() && j.value("ev", "") == "scene_loaded") cargas.push_back(j);
        }
        return cargas;
    }

    fs::path dir;
};

std::vector<std::string> Nombres(const std::vector<json>& cargas) {
    std::vector<std::string> out;
    for (const json& c : cargas) out.push_back(c.at("scene").get<std::string>());
    return out;
}

TEST_F(Flujo, TheExitSceneReturnsToTheMenuAt12Seconds) {
    const auto cargas = Jugar("EscenaSalida", 13, json::array());
    ASSERT_EQ(Nombres(cargas), (std::vector<std::string>{"EscenaSalida", "Menu"}));
    EXPECT_NEAR(cargas[1].at("t").get<double>(), 12.0, 2 * kCuadro);
    EXPECT_EQ(cargas[1].at("build_index"), 1);
}

TEST_F(Flujo, SkippingTheOpeningAt10SecondsLoadsTheHouseAt11_5) {
    const auto cargas = Jugar("EscenaPatio", 14, json::array({{{"t", 10.0}, {"tap", "Saltar"}}}));
    ASSERT_EQ(Nombres(cargas), (std::vector<std::string>{"EscenaPatio", "Scene"}));
    EXPECT_NEAR(cargas[1].at("t").get<double>(), 11.5, 2 * kCuadro);
}

TEST_F(Flujo, AMousePressOnTheSkipButtonSkipsTheOpening) {
    // The loading overlay lies over the whole screen, see-through, from the start: the press must reach
    // the button at the bottom right all the same.
    const auto cargas = Jugar("EscenaPatio", 9,
                              json::array({{{"t", 6.0}, {"mouse", "down"}, {"x", 1140}, {"y", 70}},
                                           {{"t", 6.1}, {"mouse", "up"}, {"x", 1140}, {"y", 70}}}));
    ASSERT_EQ(Nombres(cargas), (std::vector<std::string>{"EscenaPatio", "Scene"}));
    EXPECT_NEAR(cargas[1].at("t").get<double>(), 7.5, 2 * kCuadro);
}

TEST_F(Flujo, TheLostNightOpensTheWardrobeAtATapAndReturnsToTheMenu) {
    // A click at 3 s opens it; its clip ends 6 s later. Left alone the scene returns after 30 s.
    const auto tocada = Jugar("EscenaMenu", 10,
                              json::array({{{"t", 3.0}, {"mouse", "down"}, {"x", 640}, {"y", 360}},
                                           {{"t", 3.1}, {"mouse", "up"}, {"x", 640}, {"y", 360}}}));
    ASSERT_EQ(Nombres(tocada), (std::vector<std::string>{"EscenaMenu", "Menu"}));
    EXPECT_NEAR(tocada[1].at("t").get<double>(), 9.0, 2 * kCuadro);
    const auto sola = Jugar("EscenaMenu", 31, json::array());
    ASSERT_EQ(Nombres(sola), (std::vector<std::string>{"EscenaMenu", "Menu"}));
    EXPECT_NEAR(sola[1].at("t").get<double>(), 30.0, 2 * kCuadro);
}

}  // namespace
}  // namespace noche::escenarios
