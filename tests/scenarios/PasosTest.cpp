// What the player hears and how fast they go, in the house played by the real game headless: the
// pursuer's steps and knife, steps by the floor they fall on, the settling at load, and the house's pace
// against the pursuer's chase.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "scenarios/fixtures/NocheEnCasa.h"

namespace noche::escenarios {
namespace {

using PasosTest = NocheEnCasa;

bool EsPaso(const json& sonido) {
    return sonido.value("clip", "").rfind("paso_", 0) == 0;
}

// The surface a step clip was made for: "paso_madera_3" is "madera".
std::string Superficie(const json& sonido) {
    const std::string clip = sonido.value("clip", "");
    const std::size_t a = clip.find('_'), b = clip.rfind('_');
    return a == std::string::npos || b <= a ? std::string() : clip.substr(a + 1, b - a - 1);
}

// The pursuer's steps (placed in the world) and the player's (heard in the head), in order.
std::vector<json> Pasos(const std::vector<json>& eventos, bool delPerseguidor) {
    std::vector<json> out;
    for (const json& s : DeTipo(eventos, "sound"))
        if (EsPaso(s) && s.value("spatial", false) == delPerseguidor) out.push_back(s);
    return out;
}

// The pursuer's state at a frame, from its state changes.
std::string EstadoEn(const std::vector<json>& eventos, int frame) {
    std::string estado = "asleep";
    for (const json& e : DeTipo(eventos, "pursuer_state"))
        if (e.at("frame").get<int>() <= frame) estado = e.at("state");
    return estado;
}

float Plano2D(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Patrolling it is heard: steps at its feet at the patrol's pace, never the same clip twice running, none
// while it sleeps or stands searching.
TEST_F(PasosTest, ElPerseguidorSeOyeCaminarPorLaCasa) {
    const Plano casa = Casa();
    const Plano::Objeto* psicopata = casa.Con("Psicopata");
    const Plano::Objeto* jugador = casa.Con("Jugador");
    ASSERT_TRUE(psicopata && jugador);
    const float patrulla = psicopata->Campo("Psicopata", "velocidadPatrullaF").get<float>();
    const float persecucion = psicopata->Campo("Psicopata", "velocidadPersecucionF").get<float>();
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 110;
    p.guion.Teleport(0.5, "Jugador", jugador->posicion + glm::vec3(1000, 0, 0));
    for (double t = 0.5; t < p.segundos; t += 0.25) p.guion.Report(t, "Psicopata");
    const auto eventos = Jugar(p);
    const auto reportes = Reportes(eventos, "Psicopata");
    const auto pasos = Pasos(eventos, true);

    ASSERT_GE(pasos.size(), 30u) << "the pursuer walks unheard";
    int anterior = -1;
    std::string clipAnterior;
    for (const json& s : pasos) {
        const int frame = s.at("frame").get<int>();
        SCOPED_TRACE("step at frame " + std::to_string(frame));
        const std::string estado = EstadoEn(eventos, frame);
        EXPECT_TRUE(estado == "patrol" || estado == "chase") << estado;
        EXPECT_EQ(Superficie(s), "madera") << "the rounds keep to the boards";
        EXPECT_GT(s.value("volume", 0.0f), 0.5f);
        auto r = reportes.lower_bound(frame);
        if (r == reportes.end()) break;  // after the last report
        EXPECT_LT(Plano2D(Vec(s.at("position")), Vec(r->second.at("position"))), 0.6f) << "not at its feet";
        if (anterior >= 0 && EstadoEn(eventos, anterior) == estado) {
            const float velocidad = estado == "chase" ? persecucion : patrulla;
            EXPECT_GE(frame - anterior, Cuadros(0.8 / velocidad) - 1) << "steps faster than its walk";
            EXPECT_NE(s.value("clip", ""), clipAnterior);
        }
        anterior = frame;
        clipAnterior = s.value("clip", "");
    }
}

// The attack's knife swing comes from the attack clip's own event, 0.4 s into it, from where the pursuer
// stands; the scream with the attack itself. Put in the basement afterwards, it walks out on tiles.
TEST_F(PasosTest, ElAtaqueSuenaYElSotanoSuenaABaldosa) {
    const Plano casa = Casa();
    const Plano::Objeto* psicopata = casa.Con("Psicopata");
    ASSERT_NE(psicopata, nullptr);
    const DeFrente frente = FrenteA(*psicopata);
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 26;
    p.guion.Teleport(1.0, "Jugador", frente.posicion)
        .Look(1.0, "Jugador", frente.rotacion);
    const auto eventos = Jugar(p);

    const auto ataques = DeTipo(eventos, "attack");
    ASSERT_EQ(ataques.size(), 1u);
    const int ataque = ataques[0].at("frame").get<int>();
    std::map<std::string, json> primero;
    for (const json& s : DeTipo(eventos, "sound"))
        if (!primero.count(s.value("clip", ""))) primero[s.value("clip", "")] = s;
    ASSERT_TRUE(primero.count("psicopata_grito"));
    EXPECT_EQ(primero["psicopata_grito"].at("frame").get<int>(), ataque);
    ASSERT_TRUE(primero.count("psicopata_cuchillazo")) << "the attack clip's event found no sound";
    const json& cuchillo = primero["psicopata_cuchillazo"];
    EXPECT_NEAR(cuchillo.at("frame").get<int>() - ataque, Cuadros(0.4), 2);
    EXPECT_TRUE(cuchillo.value("spatial", false));
    for (const json& l : DeTipo(eventos, "log"))
        EXPECT_EQ(l.value("text", "").find("no component has the operation"), std::string::npos) << l.dump();

    // Out of the basement (east of the house's wall) every step is on tiles; in the house, on boards.
    const float muroEste = 10.1f;
    int enElSotano = 0;
    for (const json& s : Pasos(eventos, true)) {
        if (s.at("frame").get<int>() <= ataque) continue;
        const bool sotano = Vec(s.at("position")).x > muroEste;
        enElSotano += sotano;
        EXPECT_EQ(Superficie(s), sotano ? "baldosa" : "madera") << s.dump();
    }
    EXPECT_GE(enElSotano, 2);
}

// The player's steps sound of the floor underfoot: the kitchen's tiles, then the living room's boards.
// Settling onto the floor as the night starts makes no thud; a real fall does.
TEST_F(PasosTest, LosPasosDelJugadorSuenanASuSueloYSoloUnaCaidaGolpea) {
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 14;
    // The controls come back once the eyes are open (about 6.5 s in).
    p.guion.Teleport(8.0, "Jugador", {-8, 1.05f, -4})
        .Look(8.0, "Jugador", {0, 90, 0})
        .Key(8.2, "W", true)
        .Key(9.4, "W", false);
    p.guion.Teleport(10.0, "Jugador", {-1.5f, 1.05f, 1})
        .Look(10.0, "Jugador", {0, 0, 0})
        .Key(10.2, "W", true)
        .Key(11.4, "W", false);
    p.guion.Teleport(12.5, "Jugador", {-1.5f, 4.5f, 1});
    const auto eventos = Jugar(p);

    int cocina = 0, sala = 0;
    for (const json& s : Pasos(eventos, false)) {
        const double t = s.at("t").get<double>();
        if (t > 8.0 && t < 9.6) {
            ++cocina;
            EXPECT_EQ(Superficie(s), "baldosa") << s.dump();
        } else if (t > 10.0 && t < 11.6) {
            ++sala;
            EXPECT_EQ(Superficie(s), "madera") << s.dump();
        }
    }
    EXPECT_GE(cocina, 1);
    EXPECT_GE(sala, 1);

    std::vector<double> golpes;
    for (const json& s : DeTipo(eventos, "sound"))
        if (s.value("clip", "") == "aterrizaje") golpes.push_back(s.at("t").get<double>());
    ASSERT_EQ(golpes.size(), 1u) << "a thud at the start, or none for the fall";
    EXPECT_GT(golpes[0], 12.5);
    EXPECT_LT(golpes[0], 13.5);
}

// The back stair is walked, not climbed over: held forward from its foot the player goes up it into the
// attic on boards that sound of wood, and the loose board at the top creaks; turned about, they walk down
// it to the upper floor again.
TEST_F(PasosTest, LaEscaleraDeAtrasSubeAlDesvanYBaja) {
    const Plano casa = Casa();
    const Plano::Objeto* rampa = casa.Nombre("Escalera Desvan");
    ASSERT_NE(rampa, nullptr);
    const json medida = rampa->Campo("BoxCollider", "size");
    ASSERT_TRUE(medida.is_array());
    const float largo = medida.at(0).get<float>(), grueso = medida.at(1).get<float>();
    glm::vec3 pie = rampa->posicion + rampa->rotacion * glm::vec3(largo / 2, grueso / 2, 0);
    glm::vec3 cima = rampa->posicion + rampa->rotacion * glm::vec3(-largo / 2, grueso / 2, 0);
    if (pie.y > cima.y) std::swap(pie, cima);
    glm::vec3 subiendo = cima - pie;
    subiendo.y = 0;
    subiendo = glm::normalize(subiendo);
    const float rumbo = glm::degrees(std::atan2(subiendo.x, subiendo.z));
    const glm::vec3 desde = pie - 1.0f * subiendo + glm::vec3(0, 1.3f, 0);

    Partida p;
    p.segundos = 17.5;
    p.guion.Teleport(8.0, "Jugador", desde)
        .Look(8.0, "Jugador", {0, rumbo, 0})
        .Report(8.4, "Jugador")
        .Key(8.5, "W", true)
        .Key(12.5, "W", false)
        .Report(12.6, "Jugador")
        .Look(12.7, "Jugador", {0, rumbo + 180, 0})
        .Key(12.8, "W", true)
        .Key(16.8, "W", false)
        .Report(17.0, "Jugador");
    const auto eventos = Jugar(p);
    const auto reportes = Reportes(eventos, "Jugador");
    ASSERT_EQ(reportes.size(), 3u);
    auto it = reportes.begin();
    const glm::vec3 abajo = Vec(it->second.at("position")), arriba = Vec((++it)->second.at("position")),
                    vuelta = Vec((++it)->second.at("position"));

    EXPECT_GT(arriba.y, cima.y + 0.8f) << "standing on the attic floor";
    EXPECT_GT(glm::dot(arriba - cima, subiendo), 0.5f) << "past the top of the stair";
    EXPECT_NEAR(vuelta.y, abajo.y, 0.15f) << "back on the upper floor";
    EXPECT_LT(glm::dot(vuelta - pie, subiendo), 0.0f) << "past the foot of the stair";

    int pasos = 0, crujidos = 0;
    for (const json& s : DeTipo(eventos, "sound")) {
        const double t = s.at("t").get<double>();
        if (t < 8.6 || t > 12.5) continue;
        if (EsPaso(s) && !s.value("spatial", false)) {
            ++pasos;
            EXPECT_EQ(Superficie(s), "madera") << s.dump();
        }
        if (s.value("clip", "").rfind("piso_cruje", 0) == 0) ++crujidos;
    }
    EXPECT_GE(pasos, 4);
    EXPECT_EQ(crujidos, 1);
}

// The house's pace, measured from the player's reports: walking is slower than the chase from Normal on,
// running (stick and run button) outruns every chase, and a short touch of the stick moves a short way.
TEST_F(PasosTest, ElPasoDeLaCasaFrenteALaPersecucion) {
    const Plano casa = Casa();
    const Plano::Objeto* psicopata = casa.Con("Psicopata");
    ASSERT_NE(psicopata, nullptr);
    auto persecucion = [&](const char* set) {
        return psicopata->Campo("Psicopata", std::string("velocidadPersecucion") + set).get<float>();
    };
    const glm::vec3 salida{-1.5f, 1.05f, -6};  // a clear run north through the kitchen into the living room
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 20;
    p.guion.Teleport(8.0, "Jugador", salida)
        .Look(8.0, "Jugador", {0, 0, 0})
        .Key(8.5, "W", true)
        .Key(9.5, "W", false);
    p.guion.Teleport(10.0, "Jugador", salida)
        .Look(10.0, "Jugador", {0, 0, 0})
        .Key(10.5, "LeftShift", true)
        .Key(10.5, "W", true)
        .Key(11.5, "W", false)
        .Key(11.5, "LeftShift", false);
    p.guion.Teleport(13.0, "Jugador", salida)
        .Look(13.0, "Jugador", {0, 0, 0})
        .Key(14.0, "W", true)
        .Key(14.1, "W", false);
    for (double t : {8.8, 9.3, 10.8, 11.3, 13.9, 15.5}) p.guion.Report(t, "Jugador");
    const auto eventos = Jugar(p);
    const auto reportes = DeTipo(eventos, "report");
    ASSERT_EQ(reportes.size(), 6u);
    auto tramo = [&](int i) {
        return Plano2D(Vec(reportes[i].at("position")), Vec(reportes[i + 1].at("position")));
    };

    const float paso = tramo(0) / 0.5f, carrera = tramo(2) / 0.5f, toque = tramo(4);
    EXPECT_GT(paso, 2.0f) << "too slow to cross the house";
    EXPECT_LT(paso, persecucion("N")) << "a walking player outpaces the chase at Normal";
    for (const char* set : {"F", "N", "D", "E"}) EXPECT_GT(carrera, persecucion(set)) << set;
    EXPECT_LT(carrera, 7.0f) << "faster than a house allows";
    EXPECT_GT(toque, 0.02f);
    EXPECT_LT(toque, 0.4f) << "a 0.1 s touch of the stick";
}

// A chase down the living room's length at a phone's 30 frames a second, the pursuer starting two metres
// behind: from Normal on it gains on a walking player (from Dificil it catches them before the far wall,
// never trailing a step behind); at Facil a walk keeps ahead, and a run gets away from the fastest chase.
TEST_F(PasosTest, LaPersecucionAlcanzaAlQueCaminaYNoAlQueCorre) {
    struct Caso {
        const char* dificultad;
        bool corre;
        bool gana;  // the gap shrinks while both are in the open
        // Caught before the far wall stops the player: yes, no, or either (Normal gains too slowly for the
        // room's length to tell).
        enum Donde { Si, No, Cualquiera } antesDelMuro;
    } casos[] = {{"Facil", false, false, Caso::No},
                 {"Normal", false, true, Caso::Cualquiera},
                 {"Dificil", false, true, Caso::Si},
                 {"Extrema", false, true, Caso::Si},
                 {"Extrema", true, false, Caso::No}};
    constexpr double kSale = 8.0;  // once the eyes are open
    const glm::vec3 jugador{-1.5f, 1.05f, -5}, psicopata{-1.5f, 0, -7};
    constexpr float kMuroNorte = 7.0f;  // the player's z where the living room's north wall stops them
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.dificultad) + (c.corre ? " running" : " walking"));
        Partida p;
        p.dificultad = c.dificultad;
        p.fps = 30;
        p.segundos = 14;
        p.guion.Teleport(kSale, "Psicopata", psicopata)
            .Look(kSale, "Psicopata", {0, 0, 0})
            .Teleport(kSale, "Jugador", jugador)
            .Look(kSale, "Jugador", {0, 0, 0})
            .Key(kSale, "W", true);
        if (c.corre) p.guion.Key(kSale, "LeftShift", true);
        for (double t = kSale; t < p.segundos; t += 0.25) p.guion.Report(t, "Jugador").Report(t, "Psicopata");
        const auto eventos = Jugar(p);
        std::map<double, std::map<std::string, glm::vec3>> donde;
        for (const json& r : DeTipo(eventos, "report"))
            donde[std::round(r.at("t").get<double>() * 4) / 4][r.value("object", "")] = Vec(r.at("position"));
        auto distancia = [&](double t) { return Plano2D(donde[t]["Jugador"], donde[t]["Psicopata"]); };
        const auto ataques = DeTipo(eventos, "attack");
        const double ataque = ataques.empty() ? 1e9 : ataques[0].at("t").get<double>();

        // Half a second to set off, then a second and a half with both on the move.
        const float antes = distancia(kSale + 0.5), despues = distancia(kSale + 2.0);
        if (c.gana)
            EXPECT_TRUE(ataque < kSale + 2.0 || despues < antes - 0.1f) << antes << " m, then " << despues;
        else
            EXPECT_GT(despues, antes + 0.1f);
        // Where the caught player lies: short of the wall, or stopped against it.
        const auto despuesDelAtaque = donde.upper_bound(ataque + 0.25);
        const bool enMedio =
            despuesDelAtaque != donde.end() && despuesDelAtaque->second["Jugador"].z < kMuroNorte;
        if (c.antesDelMuro == Caso::Si) {
            EXPECT_TRUE(enMedio) << "caught only at the wall, or never";
        } else if (c.antesDelMuro == Caso::No) {
            EXPECT_FALSE(enMedio) << "caught in the open at " << ataque << " s";
        }
    }
}

}  // namespace
}  // namespace noche::escenarios
