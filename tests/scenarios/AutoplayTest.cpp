// The automated player on the easy night, headless: it tells what it does as bot lines and reaches the
// first tool within the opening minute.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/fixtures/Juego.h"

namespace noche::escenarios {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Autoplay, EnLaNocheFacilLlegaALaPrimeraHerramientaYLoCuenta) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("noche-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int status = EjecutarJuego({"--headless", "--scene", "Scene", "--difficulty", "Facil", "--autoplay",
                                      "--seed", "1", "--seconds", "40", "--events", (dir / "ev.jsonl").string(),
                                      "--data-dir", (dir / "datos").string()},
                                     {}, dir / "stderr.txt");
    ASSERT_EQ(status, 0);
    std::set<std::string> que;
    std::vector<json> tomados;
    std::ifstream in(dir / "ev.jsonl");
    for (std::string l; std::getline(in, l);) {
        const json e = json::parse(l);
        if (e["ev"] == "bot") {
            que.insert(e["what"].get<std::string>());
            ASSERT_TRUE(e["value"].is_string());
            ASSERT_EQ(e["position"].size(), 3u);
        }
        if (e["ev"] == "item_taken") tomados.push_back(e);
    }
    EXPECT_EQ(que, (std::set<std::string>{"goal", "state", "target"}));
    ASSERT_FALSE(tomados.empty()) << "no tool taken in 40 s";
    // Only a tool the easy night's locks wait for: pliers, pincers or a hammer for the mirror.
    EXPECT_TRUE(std::set<std::string>({"Pinza", "Tenaza", "Martillo"}).count(tomados[0]["class"].get<std::string>()))
        << tomados[0].dump();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// What the automated player fed the input, recorded as a timeline, plays the same night again without it:
// the same event log line for line, but for the player's own bot lines.
TEST(Autoplay, LoGrabadoSeRepiteIgualSinElJugadorAutomatico) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("noche-autoplay-grabado-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto jugar = [&](const std::string& nombre, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--scene", "Scene", "--difficulty", "Facil", "--seed", "1",
                                         "--seconds", "25", "--events", (dir / (nombre + ".jsonl")).string(),
                                         "--data-dir", (dir / ("datos-" + nombre)).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(EjecutarJuego(args, {}, dir / (nombre + ".err")), 0) << nombre;
        std::vector<std::string> lineas;
        std::ifstream in(dir / (nombre + ".jsonl"));
        for (std::string l; std::getline(in, l);)
            if (json::parse(l)["ev"] != "bot") lineas.push_back(l);
        return lineas;
    };
    const auto jugada = jugar("jugada", {"--autoplay", "--record", (dir / "grabado.json").string()});
    const auto repetida = jugar("repetida", {"--input", (dir / "grabado.json").string()});
    ASSERT_GT(jugada.size(), 10u);
    // It did something worth repeating: a tool went into the hand.
    EXPECT_TRUE(std::any_of(jugada.begin(), jugada.end(),
                            [](const std::string& l) { return json::parse(l)["ev"] == "item_taken"; }));
    ASSERT_EQ(jugada.size(), repetida.size());
    for (std::size_t i = 0; i < jugada.size(); ++i) ASSERT_EQ(jugada[i], repetida[i]) << "line " << i;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace noche::escenarios
