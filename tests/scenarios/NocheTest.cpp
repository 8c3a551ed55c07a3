// A night in the house played by the real game headless: when the pursuer wakes, what a noise does, its
// patrol and search, a capture with its hour and revival, the lost night and ghost mode, read from the
// event log to the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/fixtures/NocheEnCasa.h"

namespace noche::escenarios {
namespace {

// The pursuer's alert factor of a difficulty, by the set the game copies for it.
float VelocidadAlerta(const Plano::Objeto& psicopata, const std::string& dificultad) {
    const char* set = dificultad == "Dificil"  ? "D"
                      : dificultad == "Normal" ? "N"
                      : dificultad == "Facil"  ? "F"
                                               : "E";
    return psicopata.Campo("Psicopata", std::string("velocidadAlerta") + set).get<float>();
}

// Places in the house that the scenarios send the player to, taken from its scene file.
struct Lugares {
    const Plano::Objeto* psicopata = nullptr;
    const Plano::Objeto* jugador = nullptr;
    float altura = 1.05f;            // the player's centre above the floor it stands on
    glm::vec3 enFrente{0.0f};        // two units ahead of the sleeping pursuer
    glm::vec3 mirandoloEuler{0.0f};  // the player's rotation there, facing it
    glm::vec3 tabla{0.0f};           // standing on the creaking board nearest to the pursuer
    glm::vec3 tablaRuido{0.0f};      // the board's own place, where its noise is reported
    glm::vec3 fuera{0.0f};           // far outside the house: nothing there sees or hears the player
    glm::vec3 sotano{0.0f};          // the basement point where a capture puts the pursuer
    glm::vec3 enElSotano{0.0f};      // on the pursuer's way out of the basement
    std::vector<glm::vec3> puntos;   // the patrol waypoints

    explicit Lugares(const Plano& casa) {
        psicopata = casa.Con("Psicopata");
        jugador = casa.Con("Jugador");
        if (!psicopata || !jugador) return;
        const json alto = jugador->Campo("CharacterController", "height");
        if (alto.is_number()) altura = alto.get<float>() / 2 + 0.05f;

        const glm::vec3 p = psicopata->posicion;
        const DeFrente frente = FrenteA(*psicopata, 2.0f, altura);
        enFrente = frente.posicion;
        mirandoloEuler = frente.rotacion;
        fuera = jugador->posicion + glm::vec3(1000, 0, 0);

        float mejor = std::numeric_limits<float>::max();
        for (const Plano::Objeto* t : casa.TodosCon("PisoCrujiente")) {
            const float d = glm::distance(t->posicion, p);
            if (d >= mejor) continue;
            mejor = d;
            tablaRuido = t->posicion;
            const json centro = t->Campo("BoxCollider", "center");
            const json tam = t->Campo("BoxCollider", "size");
            const float base = t->posicion.y + (centro.is_array() ? Vec(centro).y : 0.0f) -
                               (tam.is_array() ? Vec(tam).y : 1.0f) / 2;
            tabla = {t->posicion.x, base + altura, t->posicion.z};
        }

        for (const json& id : psicopata->Campo("EstadoPatrulla", "puntos_de_camino"))
            if (const Plano::Objeto* w = casa.Id(id.get<int>())) puntos.push_back(w->posicion);
        if (const Plano::Objeto* s = casa.Id(psicopata->Campo("Psicopata", "punto_sotano").get<int>()))
            sotano = s->posicion;
        // The basement's way out is its ghost passage; halfway there the pursuer meets the player head on.
        glm::vec3 salida = puntos.empty() ? sotano : puntos.front();
        mejor = std::numeric_limits<float>::max();
        for (const Plano::Objeto* o : casa.TodosCon("BoxCollider"))
            if (o->datos->value("layer", "") == "PisoAgenteFantasma" &&
                glm::distance(o->posicion, sotano) < mejor) {
                mejor = glm::distance(o->posicion, sotano);
                salida = o->posicion;
            }
        const glm::vec3 hacia = glm::vec3(salida.x - sotano.x, 0, salida.z - sotano.z);
        enElSotano = sotano + 0.5f * hacia + glm::vec3(0, altura, 0);
    }
};

struct Estado {
    int frame;
    std::string state;
};

std::vector<Estado> Estados(const std::vector<json>& eventos) {
    std::vector<Estado> out;
    for (const json& e : DeTipo(eventos, "pursuer_state"))
        out.push_back({e.at("frame").get<int>(), e.at("state")});
    return out;
}

std::vector<int> CuadrosDe(const std::vector<json>& eventos, const std::string& ev) {
    std::vector<int> out;
    for (const json& e : DeTipo(eventos, ev)) out.push_back(e.at("frame").get<int>());
    return out;
}

glm::vec3 Posicion(const std::map<int, json>& reportes, int frame) {
    auto it = reportes.find(frame);
    if (it == reportes.end()) {
        ADD_FAILURE() << "no report at frame " << frame;
        return glm::vec3(std::numeric_limits<float>::quiet_NaN());
    }
    return Vec(it->second.at("position"));
}

// The last frame in [desde, hasta] whose report still shows the object where it was at `desde`.
int QuietoHasta(const std::map<int, json>& reportes, int desde, int hasta) {
    const glm::vec3 p0 = Posicion(reportes, desde);
    int f = desde;
    while (f + 1 <= hasta && glm::distance(Posicion(reportes, f + 1), p0) < 1e-3f) ++f;
    return f;
}

using NocheTest = NocheEnCasa;

// Each difficulty is a case of its own: a hundred seconds of night each, run side by side.
struct Despertar {
    const char* dificultad;
    bool cruje;  // its floors creak
};

class AlDespertar : public NocheEnCasa, public ::testing::WithParamInterface<Despertar> {};

// The pursuer sleeps 40 s unless a noise comes first; a creaking board speaks only where floors creak.
// Every search, reached by chase or by patrol, lasts six times the alert factor and ends in patrol.
TEST_P(AlDespertar, ElPerseguidorDespiertaALos40SOConElPrimerRuido) {
    const Plano casa = Casa();
    const Lugares l(casa);
    ASSERT_NE(l.psicopata, nullptr);
    const Despertar& c = GetParam();
    Partida p;
    p.dificultad = c.dificultad;
    p.segundos = 100;  // the slowest round (Facil, to the far waypoint upstairs) and its search
    // Two steps on the board while the pursuer is already on its way there; the player leaves the
    // house in between, so no sight of them changes the search that follows.
    p.guion.Teleport(10.0, "Jugador", l.tabla)
        .Teleport(10.2, "Jugador", l.fuera)
        .Teleport(10.4, "Jugador", l.tabla)
        .Teleport(10.5, "Jugador", l.fuera);
    const auto eventos = Jugar(p);
    const auto estados = Estados(eventos);
    const auto ruidos = DeTipo(eventos, "noise");
    ASSERT_GE(estados.size(), 4u);
    ASSERT_EQ(estados[0].state, "asleep");
    const int despierta = estados[0].frame + Cuadros(40.0);

    if (c.cruje) {
        ASSERT_EQ(ruidos.size(), 2u);
        EXPECT_EQ(ruidos[0]["accepted"], true);
        EXPECT_LT(glm::distance(Vec(ruidos[0]["position"]), l.tablaRuido), 1e-3f);
        EXPECT_EQ(ruidos[1]["accepted"], false) << "the spot it is already heading for";
        EXPECT_EQ(estados[1].state, "chase");
        EXPECT_EQ(estados[1].frame, ruidos[0]["frame"].get<int>());
        EXPECT_LT(estados[1].frame, despierta);
    } else {
        EXPECT_TRUE(ruidos.empty());
        EXPECT_EQ(estados[1].state, "patrol");
        EXPECT_EQ(estados[1].frame, despierta);
    }
    // After waking, every patrol comes from the end of a search: the later wake-up call adds none.
    const int busqueda = Cuadros(6.0 * VelocidadAlerta(*l.psicopata, c.dificultad));
    int busquedas = 0;
    for (std::size_t i = 2; i < estados.size(); ++i) {
        if (estados[i].state != "patrol") continue;
        ++busquedas;
        EXPECT_EQ(estados[i - 1].state, "alert") << "frame " << estados[i].frame;
        EXPECT_EQ(estados[i].frame - estados[i - 1].frame, busqueda) << "frame " << estados[i].frame;
    }
    EXPECT_GE(busquedas, 1);
    EXPECT_TRUE(DeTipo(eventos, "attack").empty());
}

INSTANTIATE_TEST_SUITE_P(Noche, AlDespertar,
                         ::testing::Values(Despertar{"Extrema", true}, Despertar{"Dificil", true},
                                           Despertar{"Normal", false}, Despertar{"Facil", false},
                                           Despertar{"Fantasma", true}),
                         [](const ::testing::TestParamInfo<Despertar>& i) {
                             return std::string(i.param.dificultad);
                         });

// Each arrival at a waypoint is searched, and the next waypoint is never the one just searched: with two
// waypoints the pursuer goes back and forth.
class LaRonda : public NocheEnCasa, public ::testing::WithParamInterface<bool> {};

TEST_P(LaRonda, NoRepiteElPuntoRecienBuscado) {
    const bool dosPuntos = GetParam();
    if (dosPuntos)
        CambiarCasa([](json& escena) {
            std::function<void(json&)> recortar = [&](json& o) {
                if (o.contains("components"))
                    for (json& c : o["components"])
                        if (c.value("type", "") == "EstadoPatrulla") {
                            json& lista = c["fields"]["puntos_de_camino"];
                            lista = json::array({lista.at(0), lista.at(1)});
                        }
                if (o.contains("children"))
                    for (json& h : o["children"]) recortar(h);
            };
            for (json& o : escena["objects"]) recortar(o);
        });
    const Plano casa = Casa();
    const Lugares l(casa);
    ASSERT_GE(l.puntos.size(), 2u);
    Partida p;
    p.dificultad = "Normal";  // no creaking floors
    p.segundos = 160;
    p.guion.Teleport(0.5, "Jugador", l.fuera);
    for (double t = 0; t < p.segundos; t += 0.25) p.guion.Report(t, "Psicopata");
    const auto eventos = Jugar(p);
    const auto estados = Estados(eventos);
    const auto reportes = Reportes(eventos, "Psicopata");

    std::vector<std::size_t> buscados;
    for (std::size_t i = 1; i < estados.size(); ++i) {
        EXPECT_EQ(estados[i].state, i % 2 ? "patrol" : "alert") << "frame " << estados[i].frame;
        if (estados[i].state != "alert") continue;
        // Standing while it searches: the next report shows where.
        auto it = reportes.upper_bound(estados[i].frame);
        ASSERT_NE(it, reportes.end());
        const glm::vec3 donde = Vec(it->second["position"]);
        std::size_t cerca = 0;
        for (std::size_t w = 1; w < l.puntos.size(); ++w)
            if (glm::distance(donde, l.puntos[w]) < glm::distance(donde, l.puntos[cerca])) cerca = w;
        EXPECT_LT(glm::distance(glm::vec2(donde.x, donde.z), glm::vec2(l.puntos[cerca].x, l.puntos[cerca].z)),
                  1.0f)
            << "searching away from every waypoint, frame " << estados[i].frame;
        buscados.push_back(cerca);
    }
    EXPECT_GE(buscados.size(), dosPuntos ? 5u : 4u);
    for (std::size_t i = 1; i < buscados.size(); ++i)
        EXPECT_NE(buscados[i], buscados[i - 1]) << "search " << i;
}

INSTANTIATE_TEST_SUITE_P(Noche, LaRonda, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
    return i.param ? std::string("DosPuntos") : std::string("TodaLaCasa");
});

// The house gets a scene state of its own if it has none yet: it counts the hours.
void ConEstadoEscena(json& escena) {
    const Plano casa(escena);
    if (!casa.Con("EstadoEscena"))
        escena["objects"].push_back(
            {{"name", "EstadoEscena"}, {"components", json::array({{{"type", "EstadoEscena"}}})}});
}

// Caught: the hour half a second after the attack, the revival in the locked room 3.5 s after the hour,
// the controls back 11.3 s after it and the pursuer held in the basement 5 s more.
TEST_F(NocheTest, UnaCapturaCuestaUnaHoraYLaResurreccionGuardaSusTiempos) {
    CambiarCasa(ConEstadoEscena);
    const Plano casa = Casa();
    const Lugares l(casa);
    ASSERT_NE(l.psicopata, nullptr);
    Partida p;
    p.segundos = 24;
    // W stays down from the meeting on: the player walks as soon as the controls come back.
    p.guion.Teleport(1.0, "Jugador", l.enFrente).Look(1.0, "Jugador", l.mirandoloEuler).Key(1.0, "W", true);
    p.guion.ReportCadaCuadro(1, Cuadros(p.segundos) - 1, "Jugador")
        .ReportCadaCuadro(1, Cuadros(p.segundos) - 1, "Psicopata");
    const auto eventos = Jugar(p);

    const auto ataques = CuadrosDe(eventos, "attack");
    ASSERT_EQ(ataques.size(), 1u);
    const int ataque = ataques[0];
    const auto muertes = DeTipo(eventos, "player_died");
    ASSERT_EQ(muertes.size(), 1u);
    EXPECT_EQ(muertes[0]["frame"], ataque);
    EXPECT_EQ(muertes[0]["attacked"], true);
    const auto horas = DeTipo(eventos, "hour");
    ASSERT_EQ(horas.size(), 1u);
    EXPECT_EQ(horas[0]["hour"], 1);
    const int hora = horas[0]["frame"].get<int>();
    EXPECT_EQ(hora - ataque, Cuadros(0.5));
    const auto revive = CuadrosDe(eventos, "revived");
    ASSERT_EQ(revive.size(), 1u);
    EXPECT_EQ(revive[0] - hora, Cuadros(3.5));
    EXPECT_TRUE(DeTipo(eventos, "game_lost").empty());

    // A report shows the frame before its own update; the player moves at the first physics step after
    // control comes back, and at 60 frames a second one frame in six has none.
    const auto jugador = Reportes(eventos, "Jugador");
    const int control = hora + Cuadros(11.3);
    EXPECT_LT(glm::distance(Posicion(jugador, revive[0] + 1),
                            Vec(l.jugador->Campo("Jugador", "posicion_encerrado"))),
              1e-3f);
    const int sinMoverse = QuietoHasta(jugador, revive[0] + 1, control + 3);
    EXPECT_GE(sinMoverse, control) << "controls back before 11.3 s after the hour";
    EXPECT_LE(sinMoverse, control + 1) << "controls not back 11.3 s after the hour";

    // Held at the basement point from the revival until 16.3 s after the hour; a frame to take its
    // waypoint and a few to find the path, then it walks.
    const auto psicopata = Reportes(eventos, "Psicopata");
    const int suelta = hora + Cuadros(16.3);
    EXPECT_LT(
        glm::distance(glm::vec2(Posicion(psicopata, revive[0] + 1).x, Posicion(psicopata, revive[0] + 1).z),
                      glm::vec2(l.sotano.x, l.sotano.z)),
        1e-3f);
    const int quieto = QuietoHasta(psicopata, revive[0] + 1, suelta + 6);
    EXPECT_GE(quieto, suelta) << "released early";
    EXPECT_LT(quieto, suelta + 6) << "still held";
}

// A player standing in sight a few metres in front of the pursuer is chased and caught, at the frame rates
// of phones as at 60: while it sees the player it re-aims every physics step, and at 30 frames a second and
// below every frame has one, so each frame's newest destination must be walked. The walk takes as long at
// every rate.
TEST_F(NocheTest, ElPerseguidorAlcanzaAlJugadorQuietoACualquierFrecuencia) {
    const Plano casa = Casa();
    const Lugares l(casa);
    ASSERT_NE(l.psicopata, nullptr);
    const glm::vec3 p = l.psicopata->posicion;
    const glm::vec3 f = glm::normalize(glm::vec3(l.psicopata->adelante().x, 0, l.psicopata->adelante().z));
    constexpr float kLejos = 5.0f;
    const glm::vec3 aqui = p + kLejos * f + glm::vec3(0, l.altura, 0);
    const float velocidad = l.psicopata->Campo("Psicopata", "velocidadPersecucionF").get<float>();
    ASSERT_GT(velocidad, 0.0f);
    constexpr double kLlega = 1.0;
    std::optional<double> aLos60;
    for (const int fps : {60, 30, 20}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        Partida partida;
        partida.dificultad = "Facil";
        partida.fps = fps;
        partida.segundos = 15;
        partida.guion.Teleport(kLlega, "Jugador", aqui).Look(kLlega, "Jugador", l.mirandoloEuler);
        for (double t = kLlega + 0.1; t < partida.segundos; t += 0.1) partida.guion.Report(t, "Psicopata");
        const auto eventos = Jugar(partida);

        const auto estados = Estados(eventos);
        ASSERT_GE(estados.size(), 2u);
        EXPECT_EQ(estados[1].state, "chase");
        const auto ataques = DeTipo(eventos, "attack");
        ASSERT_EQ(ataques.size(), 1u) << "the pursuer never reached the player";
        const double ataque = ataques[0]["t"].get<double>();
        // Walking up to the 1.25 of an attack at chase speed, with a little for starting and seeing.
        EXPECT_LT(ataque - kLlega, (kLejos - 1.25) / velocidad + 1.0);
        const auto reportes = Reportes(eventos, "Psicopata");
        auto antes = reportes.lower_bound(ataques[0]["frame"].get<int>());
        ASSERT_NE(antes, reportes.begin());
        --antes;
        const glm::vec3 donde = Vec(antes->second["position"]);
        EXPECT_LT(glm::distance(glm::vec2(donde.x, donde.z), glm::vec2(aqui.x, aqui.z)), 1.5f);
        if (!aLos60)
            aLos60 = ataque;
        else
            EXPECT_NEAR(ataque, *aLos60, 0.2) << "the chase takes longer than at 60 fps";
    }
}

// The sixth capture loses the night: no revival, the game-over panel (and the pursuer gone) 5.5 s after
// the attack and the menu's scene 21.1 s after it.
TEST_F(NocheTest, LaSextaCapturaPierdeLaNoche) {
    CambiarCasa(ConEstadoEscena);
    const Plano casa = Casa();
    const Lugares l(casa);
    ASSERT_NE(l.psicopata, nullptr);
    Partida p;
    p.segundos = 125;
    // Met in front of it at first; after each revival the player waits on its way out of the basement.
    p.guion.Teleport(1.0, "Jugador", l.enFrente).Look(1.0, "Jugador", l.mirandoloEuler);
    for (double t = 3; t < p.segundos; t += 1) p.guion.Teleport(t, "Jugador", l.enElSotano);
    p.guion.ReportCadaCuadro(1, Cuadros(p.segundos) - 1, "Psicopata");
    const auto eventos = Jugar(p);

    const auto ataques = CuadrosDe(eventos, "attack");
    ASSERT_EQ(ataques.size(), 6u);
    const auto horas = DeTipo(eventos, "hour");
    ASSERT_EQ(horas.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(horas[i]["hour"], i + 1);
        EXPECT_EQ(horas[i]["frame"].get<int>() - ataques[i], Cuadros(0.5));
    }
    const auto revive = CuadrosDe(eventos, "revived");
    ASSERT_EQ(revive.size(), 5u);
    EXPECT_LT(revive.back(), ataques.back());
    const auto perdida = DeTipo(eventos, "game_lost");
    ASSERT_EQ(perdida.size(), 1u);
    EXPECT_EQ(perdida[0]["hour"], 6);
    EXPECT_EQ(perdida[0]["frame"], horas[5]["frame"]);

    const int panel = ataques.back() + Cuadros(5.5);
    const auto psicopata = Reportes(eventos, "Psicopata");
    ASSERT_TRUE(psicopata.count(panel) && psicopata.count(panel + 1));
    EXPECT_EQ(psicopata.at(panel)["active"], true);
    EXPECT_EQ(psicopata.at(panel + 1)["active"], false);

    const auto cargas = DeTipo(eventos, "scene_loaded");
    ASSERT_EQ(cargas.size(), 2u);
    EXPECT_EQ(cargas[1]["scene"], "EscenaMenu");
    EXPECT_EQ(cargas[1]["frame"].get<int>() - ataques.back(), Cuadros(21.1));
}

// In ghost mode the player may stand in front of the pursuer and walk into it unharmed, and it does not
// wake for the sight; a creaking board still sends it.
TEST_F(NocheTest, EnModoFantasmaEsInofensivoPeroLosRuidosLoMueven) {
    const Plano casa = Casa();
    const Lugares l(casa);
    ASSERT_NE(l.psicopata, nullptr);
    Partida p;
    p.dificultad = "Fantasma";
    p.segundos = 45;
    p.guion.Teleport(1.0, "Jugador", l.enFrente)
        .Look(1.0, "Jugador", l.mirandoloEuler)
        .Key(1.0, "W", true)
        .Key(1.5, "W", false)
        .Teleport(20.0, "Jugador", l.tabla);
    const auto eventos = Jugar(p);

    EXPECT_TRUE(DeTipo(eventos, "attack").empty());
    EXPECT_TRUE(DeTipo(eventos, "player_died").empty());
    const auto ruidos = DeTipo(eventos, "noise");
    ASSERT_GE(ruidos.size(), 1u);
    EXPECT_EQ(ruidos[0]["accepted"], true);
    const auto estados = Estados(eventos);
    ASSERT_GE(estados.size(), 3u);
    EXPECT_EQ(estados[0].state, "asleep");
    EXPECT_EQ(estados[1].state, "chase");
    EXPECT_EQ(estados[1].frame, ruidos[0]["frame"].get<int>());
    EXPECT_GE(estados[1].frame, Cuadros(20.0));
    EXPECT_EQ(estados[2].state, "alert") << "it reaches the board the player stands on";
}

}  // namespace
}  // namespace noche::escenarios
