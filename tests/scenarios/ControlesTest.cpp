// The player's controls in the real game, headless: the scheme the run plays with (touch, or keyboard and
// mouse) comes back with every hand-back of the controls and can be switched by playing; the view ray
// aims where the picture points at rest; crouching lowers the eye. Read from the event log's reports.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "scenarios/fixtures/NocheEnCasa.h"

namespace noche::escenarios {
namespace {

const std::string kCabeza = "Jugador/Cabeza";
const std::string kCamara = "Jugador/Cabeza/Rig Camara/Camara";
const std::string kJoystick = "Controles/Joystick";
const std::string kCorrer = "Controles/Boton Correr";
// Screen points of the HUD (the canvas is the 1280 x 720 screen): the hand and crouch buttons, a spot on
// the look pad.
constexpr glm::vec2 kMano{1110, 190};
constexpr glm::vec2 kAgacharse{1110, 375};
constexpr glm::vec2 kLookpad{800, 400};
// The wake-up blink hands the controls over at 6.67 s.
constexpr double kDespierto = 7.0;

// The head's pitch in a report, degrees, positive looking down.
float Inclinacion(const json& reporte) {
    if (!reporte.contains("rotation")) return NAN;
    const float x = reporte.at("rotation").at(0).get<float>();
    return x > 180.0f ? x - 360.0f : x;
}

// The report of `objeto` at the frame `t` falls in.
const json& En(const std::map<int, json>& reportes, double t) {
    static const json kNada = json::object();
    auto it = reportes.find(Cuadros(t));
    if (it == reportes.end()) {
        ADD_FAILURE() << "no report at " << t << " s";
        return kNada;
    }
    return it->second;
}

bool Activo(const std::map<int, json>& reportes, double t) {
    return En(reportes, t).value("active", false);
}

// Half a frame early, so the report lands in the frame of `t`.
double R(double t) {
    return t - 0.5 / kFps;
}

using ControlesTest = NocheEnCasa;

// Looking up or down: the mouse for the keyboard scheme, a finger over the look pad for touch. `pixeles`
// up (positive) or down, in ten even steps from `t`; `raton` is where the mouse is, and goes with it.
void Mirar(Guion& g, bool teclado, glm::vec2& raton, double t, float pixeles) {
    if (!teclado) g.Touch(t, "down", 2, kLookpad);
    for (int i = 1; i <= 10; ++i) {
        const glm::vec2 paso{0, pixeles * i / 10};
        if (teclado)
            g.Mouse(t + 0.05 * i, raton + paso);
        else
            g.Touch(t + 0.05 * i, "move", 2, kLookpad + paso);
    }
    if (teclado)
        raton += glm::vec2(0, pixeles);
    else
        g.Touch(t + 0.6, "up", 2, kLookpad + glm::vec2(0, pixeles));
}

struct Esquema {
    const char* nombre;
    bool teclado;
    float arriba;  // pixels of look that raise the view by about 20 degrees
};

class EsquemaDeLaPartida : public ControlesTest, public ::testing::WithParamInterface<Esquema> {};

// Whatever the run plays with is what every hand-back gives: the end of the wake-up blink and the end of a
// revival after a capture. The look follows the player's own input after both, and with the keyboard the
// touch controls never show.
TEST_P(EsquemaDeLaPartida, VuelveConCadaEntregaDeLosControles) {
    const Esquema e = GetParam();
    const Plano casa = Casa();
    const Plano::Objeto* psicopata = casa.Con("Psicopata");
    ASSERT_NE(psicopata, nullptr);
    const glm::vec3 f = glm::normalize(glm::vec3(psicopata->adelante().x, 0, psicopata->adelante().z));
    const glm::vec3 enFrente = psicopata->posicion + 2.0f * f + glm::vec3(0, 1.05f, 0);
    const float mirandolo = glm::degrees(std::atan2(-f.x, -f.z));

    Partida p;
    p.teclado = e.teclado;
    p.dificultad = "Facil";
    p.segundos = 40;
    // Where the pointer starts is no movement.
    glm::vec2 raton{640, 360};
    if (e.teclado) p.guion.Mouse(0.0, raton);
    Mirar(p.guion, e.teclado, raton, 8.0, e.arriba);
    // Face the pursuer: caught, revived in the locked room, the controls back 11.3 s after the hour.
    p.guion.Teleport(10.0, "Jugador", enFrente).Look(10.0, "Jugador", {0, mirandolo, 0});
    for (double t = 0.5; t < p.segundos; t += 0.5)
        p.guion.Report(R(t), kCabeza).Report(R(t), kJoystick).Report(R(t), kCorrer);
    const double vuelta = 33.0;
    Mirar(p.guion, e.teclado, raton, vuelta, -e.arriba);
    const auto eventos = Jugar(p);

    const auto cabeza = Reportes(eventos, kCabeza);
    const auto joystick = Reportes(eventos, kJoystick);
    const auto correr = Reportes(eventos, kCorrer);
    EXPECT_NEAR(Inclinacion(En(cabeza, kDespierto)), 0.0f, 0.01f) << "level when the eyes open";
    EXPECT_NEAR(Inclinacion(En(cabeza, 9.5)), -20.0f, 2.0f) << "the view looks up after the blink";
    EXPECT_NEAR(Inclinacion(En(cabeza, 9.0)), Inclinacion(En(cabeza, 9.5)), 0.01f) << "and stays there";

    const auto horas = DeTipo(eventos, "hour");
    ASSERT_EQ(horas.size(), 1u) << "caught once";
    const double control = horas[0].at("t").get<double>() + 11.3;
    ASSERT_LT(control + 0.2, vuelta) << "the controls come back before the look below";
    EXPECT_NEAR(Inclinacion(En(cabeza, vuelta - 0.5)), 0.0f, 0.01f) << "level after the revival";
    EXPECT_NEAR(Inclinacion(En(cabeza, vuelta + 1.0)), 20.0f, 2.0f) << "the view follows after the revival";

    for (double t : {kDespierto, 9.5, vuelta - 0.5, vuelta + 1.0}) {
        EXPECT_EQ(Activo(joystick, t), !e.teclado) << "the stick at " << t << " s";
        EXPECT_EQ(Activo(correr, t), !e.teclado) << "the run button at " << t << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Controles, EsquemaDeLaPartida,
                         ::testing::Values(Esquema{"Teclado", true, 100}, Esquema{"Tactil", false, 44.4f}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// A finger held on the stick through a capture: when the controls come back after the revival the knob
// is centred and the player stands still until the stick is touched again.
TEST_F(ControlesTest, UnDedoQueSostieneLaPalancaDuranteUnaCapturaNoLaDejaEmpujada) {
    const Plano casa = Casa();
    const Plano::Objeto* psicopata = casa.Con("Psicopata");
    ASSERT_NE(psicopata, nullptr);
    const glm::vec3 f = glm::normalize(glm::vec3(psicopata->adelante().x, 0, psicopata->adelante().z));
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 30;
    const glm::vec2 palanca{190, 180};
    p.guion.Teleport(8.0, "Jugador", psicopata->posicion + 2.0f * f + glm::vec3(0, 1.05f, 0))
        .Look(8.0, "Jugador", {0, glm::degrees(std::atan2(-f.x, -f.z)), 0})
        .Touch(8.0, "down", 5, palanca)
        .Touch(8.05, "move", 5, palanca + glm::vec2(0, 40));  // pushed halfway, and held to the end
    const std::string perilla = kJoystick + "/Perilla";
    for (double t = 8.5; t < p.segundos; t += 0.5)
        p.guion.Report(R(t), kJoystick).Report(R(t), perilla).Report(R(t), "Jugador");
    const auto eventos = Jugar(p);

    const auto horas = DeTipo(eventos, "hour");
    ASSERT_EQ(horas.size(), 1u) << "caught once";
    const double control = horas[0].at("t").get<double>() + 11.3;
    ASSERT_LT(control + 2.0, p.segundos);
    const auto joystick = Reportes(eventos, kJoystick);
    const auto knob = Reportes(eventos, perilla);
    const auto cuerpo = Reportes(eventos, "Jugador");
    auto fuera = [&](double t) {
        return glm::distance(Vec(En(knob, t).at("position")), Vec(En(joystick, t).at("position")));
    };
    const float empujada = fuera(8.5);
    EXPECT_GT(empujada, 0.0f) << "the finger pushes the knob";
    const double despues = std::ceil((control + 1.0) * 2) / 2;
    EXPECT_LT(fuera(despues), 0.02f * empujada) << "the knob is back in the middle";
    EXPECT_LT(
        glm::distance(Vec(En(cuerpo, despues).at("position")), Vec(En(cuerpo, despues - 1.0).at("position"))),
        0.01f)
        << "the held finger walks nobody";
}

// Where things are in a night, from a first short run: whether each is switched on, and its place.
std::map<std::string, json> Reconocer(ControlesTest& t, const std::vector<std::string>& nombres) {
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 1.1;
    for (const std::string& n : nombres) p.guion.Report(1.0, n);
    std::map<std::string, json> out;
    for (const json& e : DeTipo(t.Jugar(p), "report"))
        if (e.value("found", false)) out[e.at("object")] = e;
    return out;
}

// Stands the player `atras` from `objetivo` (on the floor of its storey) and turns the camera rig to
// face it: the camera's own pose is left to the game.
// `ojo` is the camera's place from the player's feet.
void Apuntar(Guion& g, double t, glm::vec3 objetivo, glm::vec3 atras, glm::vec3 ojo, float alto) {
    const float piso = objetivo.y >= 2.9f ? 3.0f : 0.0f;
    glm::vec3 jugador = objetivo + atras;
    jugador.y = piso + alto;
    const glm::vec3 d = objetivo - (jugador + ojo);
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    g.Teleport(t, "Jugador", jugador)
        .Look(t, "Jugador", {0, 0, 0})
        .Look(t, "Jugador/Cabeza/Rig Camara", {pitch, yaw, 0});
}

// Standing still, the camera stays put where it is drawn, centred on the head, and the view ray goes
// where the picture's centre is: the pliers pull both nails of the wooden bar, each aimed at dead centre
// with the touch controls' hand button. The nails are 8 cm wide.
TEST_F(ControlesTest, QuietoElRayoDeLaVistaVaDondeApuntaLaImagen) {
    const std::vector<std::string> tenazas = {"Tenazas 1", "Tenazas 2", "Tenazas 3"};
    const std::string clavo1 = "Traba Madera/Clavo 1", clavo2 = "Traba Madera/Clavo 2";
    std::vector<std::string> nombres = tenazas;
    nombres.insert(nombres.end(), {clavo1, clavo2, "Jugador", kCabeza});
    auto lugares = Reconocer(*this, nombres);
    for (const std::string& n : nombres) ASSERT_TRUE(lugares.count(n)) << n;
    // The player at rest on the ground floor: its centre this high, the head that far above it. The
    // camera at rest sits at the head.
    const float alto = Vec(lugares["Jugador"].at("position")).y;
    const glm::vec3 ojo = Vec(lugares[kCabeza].at("position")) - Vec(lugares["Jugador"].at("position"));

    Partida p;
    p.dificultad = "Facil";
    p.segundos = 20;
    double t = 8.0;
    // The pliers lie on a surface: from just behind, looking down at them. Only the one the night placed
    // is there to take.
    for (const std::string& n : tenazas) {
        Apuntar(p.guion, t, Vec(lugares[n].at("position")), {0, 0, -1.0f}, ojo, alto);
        p.guion.Touch(t + 0.5, "down", 3, kMano).Touch(t + 0.6, "up", 3, kMano);
        t += 1.0;
    }
    for (const std::string& n : {clavo2, clavo1}) {
        Apuntar(p.guion, t, Vec(lugares[n].at("position")), {0, 0, -0.9f}, ojo, alto);
        p.guion.ReportCadaCuadro(Cuadros(t + 0.5), Cuadros(t + 1.5), kCamara);
        p.guion.Touch(t + 1.5, "down", 3, kMano).Touch(t + 1.6, "up", 3, kMano);
        t += 2.0;
    }
    const auto eventos = Jugar(p);

    ASSERT_EQ(DeTipo(eventos, "item_taken").size(), 1u) << "the pliers in hand";
    const auto camara = Reportes(eventos, kCamara);
    ASSERT_FALSE(camara.empty());
    for (const auto& [cuadro, r] : camara) {
        const glm::vec3 aqui = Vec(r.at("position"));
        // Each nail's stretch starts from its own place; within one, nothing moves.
        const glm::vec3 clavo = Vec(lugares[aqui.x > -4.0f ? clavo2 : clavo1].at("position"));
        EXPECT_NEAR(aqui.x, clavo.x, 0.002f) << "frame " << cuadro << ": the camera swayed off the head";
    }
    const auto liberadas = DeTipo(eventos, "lock_released");
    ASSERT_EQ(liberadas.size(), 1u) << "both nails pulled";
    EXPECT_EQ(liberadas[0]["lock"], "madera");
}

struct Agachada {
    const char* nombre;
    bool teclado;
};

class Agacharse : public ControlesTest, public ::testing::WithParamInterface<Agachada> {};

// The crouch button (touch) and the C key (keyboard) lower the eye smoothly over a few frames, a metre
// down to 0.8 m above the floor, and a second press stands the player back up.
TEST_P(Agacharse, BajaLaVistaYLaVuelveASubir) {
    const Agachada a = GetParam();
    Partida p;
    p.teclado = a.teclado;
    p.dificultad = "Facil";
    p.segundos = 11;
    auto pulsar = [&](double t) {
        if (a.teclado)
            p.guion.Key(t, "C", true).Key(t + 0.1, "C", false);
        else
            p.guion.Touch(t, "down", 3, kAgacharse).Touch(t + 0.1, "up", 3, kAgacharse);
    };
    pulsar(8.0);
    pulsar(9.5);
    p.guion.ReportCadaCuadro(Cuadros(7.9), Cuadros(10.5), kCabeza)
        .ReportCadaCuadro(Cuadros(7.9), Cuadros(10.5), "Jugador");
    const auto eventos = Jugar(p);

    const auto cabeza = Reportes(eventos, kCabeza);
    const auto cuerpo = Reportes(eventos, "Jugador");
    auto ojo = [&](double t) { return Vec(En(cabeza, t).value("position", json::array({0, 0, 0}))).y; };
    const float piso = Vec(En(cuerpo, 7.9).at("position")).y - 1.0f;  // the capsule stands 2 high
    EXPECT_NEAR(ojo(7.9) - piso, 1.8f, 0.02f) << "standing";
    EXPECT_NEAR(ojo(9.4) - piso, 0.8f, 0.02f) << "crouched";
    EXPECT_NEAR(ojo(10.5) - piso, 1.8f, 0.02f) << "standing again";
    // Smoothly: several frames on the way down, never a step of more than a third of it.
    int entre = 0;
    for (int f = Cuadros(8.0); f < Cuadros(9.0); ++f) {
        const float y = ojo(static_cast<double>(f) / kFps), antes = ojo(static_cast<double>(f - 1) / kFps);
        if (y < piso + 1.7f && y > piso + 0.9f) ++entre;
        EXPECT_LT(antes - y, 0.34f) << "frame " << f;
        EXPECT_LE(y, antes + 1e-4f) << "frame " << f << ": the eye goes down only";
    }
    EXPECT_GE(entre, 4);
}

INSTANTIATE_TEST_SUITE_P(Controles, Agacharse,
                         ::testing::Values(Agachada{"ConElBoton", false}, Agachada{"ConLaTeclaC", true}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// Started on the touch controls, the night goes to the keyboard and mouse at the first movement key
// (touch controls hidden, W walks, the mouse looks) and back at the first finger on the screen, the
// view staying where it looked each time.
TEST_F(ControlesTest, UnaTeclaDeMovimientoPasaAlTecladoYUnDedoVuelveAlTactil) {
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 14;
    glm::vec2 raton{640, 360};
    p.guion.Mouse(0.0, raton);
    Mirar(p.guion, false, raton, 7.5, 20);  // a finger looks up a little first
    p.guion.Key(8.5, "W", true).Key(9.0, "W", false);
    Mirar(p.guion, true, raton, 9.5, -50);  // the mouse looks down
    // A finger touches the screen, then looks up.
    p.guion.Touch(11.0, "down", 4, {640, 600}).Touch(11.1, "up", 4, {640, 600});
    Mirar(p.guion, false, raton, 11.5, 20);
    for (double t = 7.0; t < p.segundos; t += 0.25)
        p.guion.Report(R(t), kCabeza).Report(R(t), "Jugador").Report(R(t), kJoystick).Report(R(t), kCorrer);
    const auto eventos = Jugar(p);

    const auto cabeza = Reportes(eventos, kCabeza);
    const auto cuerpo = Reportes(eventos, "Jugador");
    const auto joystick = Reportes(eventos, kJoystick);
    const auto correr = Reportes(eventos, kCorrer);
    const float tocado = Inclinacion(En(cabeza, 8.25));
    EXPECT_LT(tocado, -5.0f) << "the finger looked up";
    EXPECT_TRUE(Activo(joystick, 8.25));

    EXPECT_NEAR(Inclinacion(En(cabeza, 9.25)), tocado, 0.01f) << "the switch keeps the view";
    EXPECT_FALSE(Activo(joystick, 9.25));
    EXPECT_FALSE(Activo(correr, 9.25));
    EXPECT_GT(Vec(En(cuerpo, 9.25).at("position")).z - Vec(En(cuerpo, 8.25).at("position")).z, 1.0f)
        << "W walks the keyboard player";
    const float raton_ = Inclinacion(En(cabeza, 10.5));
    EXPECT_NEAR(raton_, tocado + 10.0f, 0.05f) << "the mouse looks: 50 pixels, 10 degrees";

    EXPECT_TRUE(Activo(joystick, 11.0 + 0.25)) << "a finger brings the touch controls back";
    EXPECT_TRUE(Activo(correr, 11.0 + 0.25));
    EXPECT_NEAR(Inclinacion(En(cabeza, 11.25)), raton_, 0.01f) << "the switch back keeps the view";
    EXPECT_LT(Inclinacion(En(cabeza, 13.0)), raton_ - 5.0f)
        << "and the finger looks from where the mouse left it";
    EXPECT_GT(Inclinacion(En(cabeza, 13.0)), raton_ - 15.0f);
}

}  // namespace
}  // namespace noche::escenarios
