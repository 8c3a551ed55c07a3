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

// The way out: the basement's key from the grandfather's bedside table (he wakes), through the basement's
// door, the front door's key from the basement's bench in its place, and out of the front door with it.
TEST(Hogar, TheTwoKeysOpenTheBasementAndThenTheFrontDoorWhichWinsTheNight) {
    const json camara = "Jugador/Cabeza/Rig Camara";
    auto tomar = [](double t) {
        return json::array({{{"t", t}, {"touch", "down"}, {"finger", 3}, {"x", 1110}, {"y", 190}},
                            {{"t", t + 0.1}, {"touch", "up"}, {"finger", 3}}});
    };
    json guion = json::array({
        {{"t", 0.5}, {"tap", "Jugar"}},
        {{"t", 1.0}, {"tap", "JugarHogar"}},
        // Beside his bed, looking down at the bedside table.
        {{"t", 8.5}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {3.8, 4.05, -5.4}}},
        {{"t", 8.5}, {"cmd", "look"}, {"object", "Jugador"}, {"rotation", {0, 180, 0}}},
        {{"t", 8.5}, {"cmd", "look"}, {"object", camara}, {"rotation", {55, 180, 0}}},
        // Into the basement door's doorway, then down at the bench.
        {{"t", 9.1}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {-6.8, 1.05, 0}}},
        {{"t", 9.5}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {-15.6, -1.35, 1.3}}},
        {{"t", 9.5}, {"cmd", "look"}, {"object", "Jugador"}, {"rotation", {0, 270, 0}}},
        {{"t", 9.5}, {"cmd", "look"}, {"object", camara}, {"rotation", {26, 270, 0}}},
        {{"t", 10.0}, {"cmd", "report"}, {"object", "Hoja Sotano"}},
        // Up in the hall, into the front door.
        {{"t", 10.2}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {-5.5, 1.05, 5.4}}},
    });
    for (const double t : {8.8, 9.8})
        for (json& e : tomar(t)) guion.push_back(std::move(e));
    const auto ev = JugarGuion("hogar-salida", 19, guion);
    std::vector<std::string> tomados;
    bool sotanoAbierto = false;
    double salida = -1, menu = -1;
    for (const json& e : ev) {
        if (e["ev"] == "item_taken") tomados.push_back(e["item"]);
        if (e["ev"] == "report" && e["object"] == "Hoja Sotano") sotanoAbierto = e["active"] == false;
        if (e["ev"] == "exit_opened") salida = e["t"].get<double>();
        if (e["ev"] == "scene_loaded" && e["scene"] == "Menu") menu = e["t"].get<double>();
        EXPECT_NE(e["ev"], "player_died") << e.dump();
    }
    EXPECT_EQ(tomados, (std::vector<std::string>{"Llave del Sotano", "Llave de la Puerta"}));
    EXPECT_TRUE(sotanoAbierto);
    EXPECT_NEAR(salida, 10.2, 0.05);
    EXPECT_NEAR(menu - salida, 7.0, 0.1);
}

}  // namespace
}  // namespace noche::escenarios
