// The household night as a player reaches it: the menu's play folder, its second choice, the house. The
// player walks into the grandfather's room; he wakes, runs at them and his blow ends the night, logged by
// his name; the game-over card leads back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/fixtures/Juego.h"

namespace noche::escenarios {
namespace {

using nlohmann::json;

TEST(Hogar, FromTheMenuIntoTheHouseWhereTheWokenGrandfatherKillsThePlayerAndTheMenuComesBack) {
    const auto ev = JugarGuion("hogar", 24, json::array({
        {{"t", 0.5}, {"tap", "Jugar"}},
        {{"t", 1.0}, {"cmd", "set"}, {"object", "Dificultad"}, {"value", 2}},
        {{"t", 1.5}, {"tap", "JugarHogar"}},
        // Up the stair and through his door, as far as the room's middle.
        {{"t", 4.0}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {5.0, 4.05, -3.0}}},
    }));
    std::vector<std::string> escenas;
    const json* settings = nullptr;
    double hogar = -1, despierto = -1, muerte = -1, menu = -1;
    std::string por;
    for (const json& e : ev) {
        const double t = e["t"].get<double>();
        if (e["ev"] == "scene_loaded") {
            escenas.push_back(e["scene"]);
            if (e["scene"] == "Hogar") hogar = t;
            if (e["scene"] == "Menu" && hogar >= 0) menu = t;
        }
        if (e["ev"] == "settings") settings = &e;
        if (e["ev"] == "enemy_state" && e["enemy"] == "Abuelo" && e["state"] == "run" && despierto < 0) despierto = t;
        if (e["ev"] == "player_died" && e.contains("by") && muerte < 0) {
            muerte = t;
            por = e["by"];
        }
    }
    ASSERT_EQ(escenas, (std::vector<std::string>{"Cargador", "Menu", "Hogar", "Menu"}));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ((*settings)["dificultad"], "Normal");
    // Asleep until the player came in, then on his feet and running at them.
    EXPECT_GT(despierto, 4.0);
    EXPECT_LT(despierto, 5.0);
    EXPECT_EQ(por, "grandpa");
    EXPECT_GT(muerte, despierto);
    // The card, the fade and the menu.
    EXPECT_NEAR(menu - muerte, 6.0, 0.1);
}

// She shows up behind the player 12 s in; turned to face her, the player is held by her stare until it
// kills, the one death logged being hers, and the menu comes back.
TEST(Hogar, LookingAtTheGirlBehindThePlayerEndsTheNightInTheMenu) {
    const auto ev = JugarGuion("hogar-nina", 32, json::array({
        {{"t", 0.5}, {"tap", "Jugar"}},
        {{"t", 1.0}, {"tap", "JugarHogar"}},
        {{"t", 14.0}, {"cmd", "look"}, {"object", "Jugador"}, {"rotation", {0, 10, 0}}},
    }));
    double vista = -1, menu = -1;
    std::vector<std::string> muertes;
    for (const json& e : ev) {
        if (e["ev"] == "apparition" && e["what"] == "seen" && vista < 0) vista = e["t"].get<double>();
        if (e["ev"] == "player_died") muertes.push_back(e.value("by", "?"));
        if (e["ev"] == "scene_loaded" && e["scene"] == "Menu") menu = e["t"].get<double>();
    }
    EXPECT_NEAR(vista, 14.0, 0.05);
    EXPECT_EQ(muertes, std::vector<std::string>{"apparition"});
    // Ten seconds of her stare, the card, the menu.
    EXPECT_NEAR(menu - vista, 16.0, 0.2);
}

}  // namespace
}  // namespace noche::escenarios
