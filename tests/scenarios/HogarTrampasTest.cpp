// The household house's traps, beds and hand items as a player meets them, from the menu through the
// binary: a bear trap at the foot of the basement's stair holds a player walking into it and lets them go;
// under the mother's bed the family cannot reach the player until the old woman comes by and finds them;
// the hall's lantern and the chest's key are taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/fixtures/Juego.h"

namespace noche::escenarios {
namespace {

using nlohmann::json;

// From the menu into the household night, then `resto`.
json EnElHogar(json resto) {
    json guion = json::array({{{"t", 0.5}, {"tap", "Jugar"}}, {{"t", 1.0}, {"tap", "JugarHogar"}}});
    for (json& e : resto) guion.push_back(std::move(e));
    return guion;
}

json Reporte(double t, const char* objeto) { return {{"t", t}, {"cmd", "report"}, {"object", objeto}}; }

const json* ReporteEn(const std::vector<json>& ev, const std::string& objeto, double t) {
    for (const json& e : ev)
        if (e["ev"] == "report" && e["object"] == objeto && std::abs(e["t"].get<double>() - t) < 0.02) return &e;
    return nullptr;
}

// Walking east down the basement (W held throughout), the player steps into the trap at the stair's foot:
// caught, held where it bit for its 3 s though W stays down, then freed and walking on.
TEST(HogarTrampas, TheTrapAtTheBasementStairHoldsThePlayerThreeSecondsAndLetsThemGo) {
    // The eyes open and the player may walk from about 7 s.
    const auto ev = JugarGuion("hogar-cepo", 16, EnElHogar({
        {{"t", 8.0}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {-14.6, -1.35, 0}}},
        {{"t", 8.0}, {"cmd", "look"}, {"object", "Jugador"}, {"rotation", {0, 90, 0}}},
        {{"t", 8.1}, {"key", "W"}, {"down", true}},
        Reporte(10.0, "Jugador"),
        Reporte(10.8, "Jugador"),
        Reporte(13.9, "Jugador"),
    }));
    double atrapado = -1, libre = -1;
    for (const json& e : ev) {
        if (e["ev"] == "trap" && e["trap"] == "Cepo Sotano" && e["what"] == "caught" && atrapado < 0)
            atrapado = e["t"].get<double>();
        if (e["ev"] == "trap" && e["trap"] == "Cepo Sotano" && e["what"] == "freed" && libre < 0)
            libre = e["t"].get<double>();
        EXPECT_NE(e["ev"], "player_died") << e.dump();
    }
    // 1.6 m to the trap at a walk.
    ASSERT_GT(atrapado, 8.1);
    ASSERT_LT(atrapado, 9.0);
    EXPECT_NEAR(libre - atrapado, 3.0, 0.05);
    const json* a = ReporteEn(ev, "Jugador", 10.0);
    const json* b = ReporteEn(ev, "Jugador", 10.8);
    const json* c = ReporteEn(ev, "Jugador", 13.9);
    ASSERT_TRUE(a && b && c);
    // Held at the trap (the body's edge over its jaws): W moves nothing.
    EXPECT_NEAR((*a)["position"][0].get<double>(), -13.0, 0.85);
    EXPECT_NEAR((*b)["position"][0].get<double>(), (*a)["position"][0].get<double>(), 0.01);
    // Freed, on up the stair.
    EXPECT_GT((*c)["position"][0].get<double>(), (*b)["position"][0].get<double>() + 1.0);
}

// Beside the mother's bed, with the mother walking her room: the hide button swaps the player for the
// camera under the bed; she walks on and never strikes while they lie there; the come-out button puts them
// back where they stood.
TEST(HogarTrampas, UnderTheMothersBedThePlayerIsOutOfHerReachAndComesOutWhereTheyHid) {
    const auto ev = JugarGuion("hogar-cama", 14, EnElHogar({
        {{"t", 3.0}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {-6.8, 1.05, -4.6}}},
        {{"t", 3.3}, {"tap", "Esconderse Cama Madre"}},
        Reporte(3.5, "Jugador"),
        Reporte(3.5, "Camara Cama Madre"),
        Reporte(12.0, "Jugador"),
        {{"t", 12.5}, {"tap", "Salir Cama Madre"}},
        Reporte(12.6, "Jugador"),
        Reporte(12.6, "Camara Cama Madre"),
    }));
    std::vector<json> escondido;
    bool madreCerca = false;
    for (const json& e : ev) {
        if (e["ev"] == "hidden") escondido.push_back(e);
        // She came for the player as they stood by her bed, and gave up once they were under it.
        if (e["ev"] == "enemy_state" && e["enemy"] == "Madre" && e["state"] == "run") madreCerca = true;
        EXPECT_NE(e["ev"], "player_died") << e.dump();
    }
    ASSERT_EQ(escondido.size(), 1u);
    EXPECT_EQ(escondido[0]["where"], "bed");
    EXPECT_EQ(escondido[0]["found"], false);
    EXPECT_TRUE(madreCerca);
    const json* dentro = ReporteEn(ev, "Jugador", 3.5);
    const json* camara = ReporteEn(ev, "Camara Cama Madre", 3.5);
    const json* fuera = ReporteEn(ev, "Jugador", 12.6);
    const json* camaraFuera = ReporteEn(ev, "Camara Cama Madre", 12.6);
    ASSERT_TRUE(dentro && camara && fuera && camaraFuera);
    EXPECT_EQ((*dentro)["active"], false);
    EXPECT_EQ((*camara)["active"], true);
    EXPECT_EQ((*fuera)["active"], true);
    EXPECT_EQ((*camaraFuera)["active"], false);
    EXPECT_NEAR((*fuera)["position"][0].get<double>(), -6.8, 0.3);
    EXPECT_NEAR((*fuera)["position"][2].get<double>(), -4.6, 0.3);
}

// The old woman walking up to the bed finds the player (hidden with E) under it, and that is her capture:
// the night is lost to her and the menu follows.
TEST(HogarTrampas, TheOldWomanByTheBedFindsThePlayerUnderItAndTheNightIsLost) {
    const auto ev = JugarGuion("hogar-descubierto", 14, EnElHogar({
        {{"t", 3.0}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {-6.8, 1.05, -4.6}}},
        // At a desk: E presses the hide button.
        {{"t", 3.3}, {"key", "E"}, {"down", true}},
        {{"t", 3.4}, {"key", "E"}, {"down", false}},
        {{"t", 5.0}, {"cmd", "teleport"}, {"object", "Abuela"}, {"position", {-6.0, 0, -4.3}}},
    }));
    std::vector<bool> encontrado;
    std::vector<std::string> muertes;
    double menu = -1;
    for (const json& e : ev) {
        if (e["ev"] == "hidden") encontrado.push_back(e["found"].get<bool>());
        if (e["ev"] == "player_died") muertes.push_back(e.value("by", "?"));
        if (e["ev"] == "scene_loaded" && e["scene"] == "Menu" && e["t"].get<double>() > 3) menu = e["t"].get<double>();
    }
    EXPECT_EQ(encontrado, (std::vector<bool>{false, true}));
    // Hers is the death the night is lost to (her strike at the player pulled out comes after, and changes
    // nothing).
    ASSERT_FALSE(muertes.empty());
    EXPECT_EQ(muertes.front(), "old_woman");
    EXPECT_GT(menu, 5.0);
}

// The lantern on the hall's bench, by its hand button (E here), and the chest's key on the dining table,
// looked at and taken with E: both are logged as taken, and the lantern leaves its bench.
TEST(HogarTrampas, TheLanternAndTheChestsKeyAreTaken) {
    const json camara = "Jugador/Cabeza/Rig Camara";
    const auto ev = JugarGuion("hogar-farol", 6, EnElHogar({
        {{"t", 2.5}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {-6.6, 1.05, 2.0}}},
        {{"t", 2.8}, {"key", "E"}, {"down", true}},
        {{"t", 2.9}, {"key", "E"}, {"down", false}},
        Reporte(3.0, "Farol en su Sitio"),
        Reporte(3.0, "Farol en la Mano"),
        // Between the dining table's chairs, looking down at the key.
        {{"t", 3.2}, {"cmd", "teleport"}, {"object", "Jugador"}, {"position", {4.6, 1.05, 1.5}}},
        {{"t", 3.2}, {"cmd", "look"}, {"object", "Jugador"}, {"rotation", {0, 0, 0}}},
        {{"t", 3.2}, {"cmd", "look"}, {"object", camara}, {"rotation", {37, 0, 0}}},
        {{"t", 3.5}, {"key", "E"}, {"down", true}},
        {{"t", 3.6}, {"key", "E"}, {"down", false}},
        Reporte(3.8, "Llave del Baul"),
    }));
    std::vector<std::string> tomados;
    for (const json& e : ev)
        if (e["ev"] == "item_taken") tomados.push_back(e["item"].get<std::string>() + "/" + e["class"].get<std::string>());
    EXPECT_EQ(tomados, (std::vector<std::string>{"Farol/GBK2", "Llave del Baul/Item"}));
    const json* sitio = ReporteEn(ev, "Farol en su Sitio", 3.0);
    const json* mano = ReporteEn(ev, "Farol en la Mano", 3.0);
    const json* llave = ReporteEn(ev, "Llave del Baul", 3.8);
    ASSERT_TRUE(sitio && mano && llave);
    EXPECT_EQ((*sitio)["active"], false);
    EXPECT_EQ((*mano)["active"], true);
    EXPECT_EQ((*llave)["found"], false);  // gone from the house
}

}  // namespace
}  // namespace noche::escenarios
