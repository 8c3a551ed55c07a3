// The household night's endings as a player reaches them from the menu. Walking from the hall into the
// living room lays out the family picture's eight pieces; taking them all lets the basement's iron doors
// open on a tap, and the vault behind them is the basement ending, its card and then the menu; the whole
// picture also opens the girl's bed, the extreme ending's hold to struggle out of. The two keys and the
// front door are the good ending, and with the picture whole the secret one too. Staying by the woken
// grandfather loses the night.
//
// The timelines walk where the way is short (into the living room, into the vault) and teleport the player
// between rooms only to skip the walk there; every piece, key and door is still taken or opened by walking
// into it, a look and a tap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/fixtures/Juego.h"

namespace noche::escenarios {
namespace {

using nlohmann::json;

const json kCamara = "Jugador/Cabeza/Rig Camara";

void Agregar(json& guion, json eventos) {
    for (json& e : eventos) guion.push_back(std::move(e));
}

json Ir(double t, json posicion) {
    return {{"t", t}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", std::move(posicion)}};
}

// Body and camera turned to a heading, the camera pitched down by `abajo` degrees.
json Mirar(double t, double rumbo, double abajo = 0) {
    return json::array({{{"t", t}, {"cmd", "look"}, {"object", "Jugador"}, {"rotation", {0, rumbo, 0}}},
                        {{"t", t}, {"cmd", "look"}, {"object", kCamara}, {"rotation", {abajo, rumbo, 0}}}});
}

// A finger on the hand button: takes what the view points at.
json Tomar(double t) {
    return json::array({{{"t", t}, {"touch", "down"}, {"finger", 3}, {"x", 1110}, {"y", 190}},
                        {{"t", t + 0.1}, {"touch", "up"}, {"finger", 3}}});
}

json Caminar(double desde, double hasta) {
    return json::array({{{"t", desde}, {"key", "W"}, {"down", true}}, {{"t", hasta}, {"key", "W"}, {"down", false}}});
}

// From the menu into the house; once the eyes open, a walk east through the hall's doorway lays the picture
// out; then a piece in each room, the grandfather's beside his bedside table, where the basement's key is
// taken too. The player ends in the girl's room at 12.2 s; `quedarse` keeps them by the grandfather instead.
json PiezasDelCuadro(bool quedarse = false) {
    json g = json::array({{{"t", 0.5}, {"tap", "Jugar"}}, {{"t", 1.0}, {"tap", "JugarHogar"}}});
    Agregar(g, Mirar(3.0, 90));
    Agregar(g, Caminar(8.0, 9.0));
    const std::vector<json> abajo = {{-7.0, 1.05, 2.0}, {3.4, 1.05, 2.4},  {-1.5, 1.05, 0.0},
                                     {-4.6, 1.05, -3.0}, {-1.8, 1.05, -6.0}, {6.8, 1.05, -5.6}};
    double t = 9.2;
    for (const json& p : abajo) {
        g.push_back(Ir(t, p));
        t += 0.4;
    }
    g.push_back(Ir(11.6, {3.8, 4.05, -5.4}));
    Agregar(g, Mirar(11.6, 180, 55));
    Agregar(g, Tomar(11.9));
    if (!quedarse) g.push_back(Ir(12.2, {-1.0, 4.05, -3.2}));
    return g;
}

struct Final {
    std::vector<std::string> finales;
    std::vector<int> piezas;
    std::vector<std::string> tomados;
    std::vector<std::string> muertes;
    double final = -1, menu = -1;
    json hierro;  // the iron doors' left leaf, reported
    json gameOver;
};

Final Leer(const std::vector<json>& ev) {
    Final f;
    bool enHogar = false;
    for (const json& e : ev) {
        const double t = e["t"].get<double>();
        if (e["ev"] == "scene_loaded") {
            if (e["scene"] == "Hogar") enHogar = true;
            if (e["scene"] == "Menu" && enHogar && f.menu < 0) f.menu = t;
        }
        if (e["ev"] == "ending") {
            f.finales.push_back(e["name"]);
            if (f.final < 0) f.final = t;
        }
        if (e["ev"] == "puzzle") f.piezas.push_back(e["pieces"]);
        if (e["ev"] == "item_taken") f.tomados.push_back(e["item"]);
        if (e["ev"] == "player_died") f.muertes.push_back(e.value("by", "?"));
        if (e["ev"] == "report" && e["object"] == "Puertas de Hierro/Izquierda") f.hierro = e;
        if (e["ev"] == "report" && e["object"] == "Game Over") f.gameOver = e;
    }
    return f;
}

struct Caso {
    std::string nombre;
    json guion;
    double segundos;
    std::vector<std::string> finales;
    double alFinal;  // when the (first) ending begins
    double alMenu;   // and how long until the menu
    std::vector<int> piezas;
};

// The timeline of each ending, as a player reaches it.
Caso CasoDe(const std::string& nombre) {
    const std::vector<int> todas = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    if (nombre == "basement") {
        // The eight pieces, then down through the basement's door with its key, to the iron doors.
        json g = PiezasDelCuadro();
        g.push_back(Ir(12.6, {-6.8, 1.05, 0.0}));
        Agregar(g, Mirar(12.6, 270));
        g.push_back(Ir(13.1, {-14.6, -1.35, -2.6}));
        Agregar(g, Mirar(13.1, 180));
        // By the doors their hand shows: a finger anywhere opens them; then a walk into the vault.
        g.push_back({{"t", 13.6}, {"touch", "down"}, {"finger", 4}, {"x", 640}, {"y", 360}});
        g.push_back({{"t", 13.7}, {"touch", "up"}, {"finger", 4}});
        Agregar(g, Caminar(15.6, 16.6));
        g.push_back({{"t", 16.0}, {"cmd", "report"}, {"object", "Puertas de Hierro/Izquierda"}});
        return {nombre, g, 32, {"basement"}, 16.5, 14.0, todas};
    }
    if (nombre == "extreme" || nombre == "extreme_held") {
        // The last piece is in the girl's room; from it a walk south to her bed, where the family holds the
        // player. Three taps in turn free them (the card, eight seconds, the menu); without them the hold
        // lasts 35 s, the body falls, the game-over card, the menu.
        json g = PiezasDelCuadro();
        Agregar(g, Mirar(12.5, 180));
        Agregar(g, Caminar(12.6, 13.4));
        if (nombre == "extreme") {
            for (int i = 1; i <= 3; ++i) g.push_back({{"t", 14.0 + i}, {"tap", "Forcejear " + std::to_string(i)}});
            return {nombre, g, 27, {"extreme"}, 13.1, 12.0, todas};
        }
        g.push_back({{"t", 49.0}, {"cmd", "report"}, {"object", "Game Over"}});
        return {nombre, g, 56, {"extreme", "game_over"}, 13.1, 41.0, todas};
    }
    if (nombre == "secret") {
        // The eight pieces, then the front door's key from the basement's bench and out of the front door with
        // the picture whole. The girl stands in the doorway by now: the player comes in beside her.
        json g = PiezasDelCuadro();
        g.push_back(Ir(12.6, {-6.8, 1.05, 0}));
        g.push_back(Ir(13.0, {-15.6, -1.35, 1.3}));
        Agregar(g, Mirar(13.0, 270, 26));
        Agregar(g, Tomar(13.3));
        g.push_back(Ir(13.7, {-6.05, 1.05, 5.45}));
        Agregar(g, Mirar(13.7, 0));
        return {nombre, g, 22, {"good", "secret"}, 13.7, 7.0, todas};
    }
    // Good: the basement's key from the grandfather's bedside table, the front door's from the basement's
    // bench, and out of the front door with it; the picture is left alone.
    json g = json::array({{{"t", 0.5}, {"tap", "Jugar"}}, {{"t", 1.0}, {"tap", "JugarHogar"}}});
    g.push_back(Ir(8.5, {3.8, 4.05, -5.4}));
    Agregar(g, Mirar(8.5, 180, 55));
    Agregar(g, Tomar(8.8));
    g.push_back(Ir(9.1, {-6.8, 1.05, 0}));
    g.push_back(Ir(9.5, {-15.6, -1.35, 1.3}));
    Agregar(g, Mirar(9.5, 270, 26));
    Agregar(g, Tomar(9.8));
    g.push_back(Ir(10.2, {-5.5, 1.05, 5.4}));
    Agregar(g, Mirar(10.2, 0));
    return {nombre, g, 19, {"good"}, 10.2, 7.0, {}};
}

// Each ending a player reaches, from the menu and back to it; a case of its own so they run side by side.
class UnFinal : public ::testing::TestWithParam<std::string> {};

TEST_P(UnFinal, IsReachedFromTheMenuAndLeadsBackToIt) {
    const Caso c = CasoDe(GetParam());
    const Final f = Leer(JugarGuion("finales-" + c.nombre, c.segundos, c.guion));
    EXPECT_EQ(f.finales, c.finales);
    EXPECT_EQ(f.piezas, c.piezas) << "the pieces count down as they are taken";
    EXPECT_TRUE(f.muertes.empty());
    EXPECT_NEAR(f.final, c.alFinal, 0.3);
    EXPECT_NEAR(f.menu - f.final, c.alMenu, 0.3);
    if (c.nombre == "basement") {
        EXPECT_EQ(f.tomados, std::vector<std::string>{"Llave del Sotano"});
        ASSERT_FALSE(f.hierro.is_null());
        EXPECT_GT(std::abs(f.hierro["rotation"][1].get<double>()), 60) << "the iron doors swung open";
    }
    if (c.nombre == "extreme_held") {
        ASSERT_FALSE(f.gameOver.is_null());
        EXPECT_EQ(f.gameOver["active"], true);
    }
}

INSTANTIATE_TEST_SUITE_P(FinalesHogar, UnFinal,
                         ::testing::Values("basement", "extreme", "extreme_held", "good", "secret"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// Seven pieces keep the iron doors shut: no hand shows by them, a tap opens nothing, no ending.
TEST(FinalesHogar, SevenPiecesLeaveTheIronDoorsShut) {
    json g = PiezasDelCuadro();
    g.erase(g.end() - 1);  // the girl's room, the eighth piece, is never visited
    g.push_back(Ir(12.6, {-6.8, 1.05, 0.0}));
    g.push_back(Ir(13.1, {-14.6, -1.35, -2.6}));
    Agregar(g, Mirar(13.1, 180));
    g.push_back({{"t", 13.6}, {"touch", "down"}, {"finger", 4}, {"x", 640}, {"y", 360}});
    g.push_back({{"t", 13.7}, {"touch", "up"}, {"finger", 4}});
    Agregar(g, Caminar(15.6, 16.6));
    g.push_back({{"t", 17.0}, {"cmd", "report"}, {"object", "Puertas de Hierro/Izquierda"}});
    const Final f = Leer(JugarGuion("finales-siete", 18, g));
    EXPECT_EQ(f.piezas, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(f.finales.empty());
    ASSERT_FALSE(f.hierro.is_null());
    EXPECT_NEAR(f.hierro["rotation"][1].get<double>(), 0, 1);
}

// Lingering by the woken grandfather with the pieces half taken: his blow loses the night, the game-over
// card shows, no ending is logged and the menu comes back.
TEST(FinalesHogar, ALostNightShowsGameOverAndReturnsToTheMenu) {
    json g = PiezasDelCuadro(/*quedarse=*/true);
    g.push_back({{"t", 18.0}, {"cmd", "report"}, {"object", "Game Over"}});
    const Final f = Leer(JugarGuion("finales-perdida", 26, g));
    EXPECT_EQ(f.muertes, std::vector<std::string>{"grandpa"});
    EXPECT_TRUE(f.finales.empty());
    ASSERT_FALSE(f.gameOver.is_null());
    EXPECT_EQ(f.gameOver["active"], true);
    EXPECT_GT(f.menu, 12.0);
}

}  // namespace
}  // namespace noche::escenarios
