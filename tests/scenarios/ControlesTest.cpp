// The player's controls in the real game, headless: the scheme the run plays with (touch, or keyboard and
// mouse) comes back with every hand-back of the controls and can be switched by playing; the view ray
// aims where the picture points at rest; crouching lowers the eye. Read from the event log's reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scenarios/fixtures/Juego.h"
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
    const DeFrente frente = FrenteA(*psicopata);

    Partida p;
    p.teclado = e.teclado;
    p.dificultad = "Facil";
    p.segundos = 40;
    // Where the pointer starts is no movement.
    glm::vec2 raton{640, 360};
    if (e.teclado) p.guion.Mouse(0.0, raton);
    Mirar(p.guion, e.teclado, raton, 8.0, e.arriba);
    // Face the pursuer: caught, revived in the locked room, the controls back 11.3 s after the hour.
    p.guion.Teleport(10.0, "Jugador", frente.posicion).Look(10.0, "Jugador", frente.rotacion);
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
    const DeFrente frente = FrenteA(*psicopata);
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 30;
    const glm::vec2 palanca{190, 180};
    p.guion.Teleport(8.0, "Jugador", frente.posicion)
        .Look(8.0, "Jugador", frente.rotacion)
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
    // The storey it lies on: the attic, the upper floor or the ground floor.
    const float piso = objetivo.y >= 6.1f ? 6.2f : objetivo.y >= 2.9f ? 3.0f : 0.0f;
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

float Plano2D(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// The objects of the movement HUD that a finger or the player's eye reads as controls.
const std::vector<std::string> kTactiles = {kJoystick, kCorrer, "Controles/Boton Saltar", "Controles/Lookpad",
                                            "Controles/Boton Agacharse", "Controles/Dejar Caer"};
const std::string kMano_ = "Controles/Mano";
const std::string kPausa = "Controles/Pausa";
const std::string kParpado = "Pantallas/Parpado";

// Caught before the eyes are open: the revival's eyelid stays down through its own blink, and when the
// revival ends the whole movement HUD is back (the touch controls with the touch scheme) and the player
// moves, whatever the wake-up was doing when the capture came.
TEST_P(EsquemaDeLaPartida, UnaCapturaAntesDeAbrirLosOjosDevuelveLosControlesAlResucitar) {
    const Esquema e = GetParam();
    const Plano casa = Casa();
    const Plano::Objeto* psicopata = casa.Con("Psicopata");
    ASSERT_NE(psicopata, nullptr);
    const DeFrente frente = FrenteA(*psicopata);
    Partida p;
    p.teclado = e.teclado;
    p.dificultad = "Facil";
    p.segundos = 24;
    p.guion.Teleport(0.5, "Jugador", frente.posicion)
        .Look(0.5, "Jugador", frente.rotacion);
    std::vector<std::string> hud = kTactiles;
    hud.insert(hud.end(), {kMano_, kPausa, kParpado, "Jugador"});
    for (double t = 0.5; t < p.segundos; t += 0.5)
        for (const std::string& n : hud) p.guion.Report(R(t), n);
    const auto eventos = Jugar(p);

    const auto horas = DeTipo(eventos, "hour");
    ASSERT_EQ(horas.size(), 1u) << "caught once";
    const double hora = horas[0].at("t").get<double>();
    ASSERT_LT(hora + 3.5, 5.6) << "the revival's blink starts before the wake-up would open the eyes";
    const double control = hora + 11.3;
    // Walk from a second after the controls are back: the stick pushed up, or W.
    const double anda = std::ceil((control + 1.0) * 2) / 2;
    ASSERT_LT(anda + 1.5, p.segundos);
    const auto reportes = [&](const std::string& n) { return Reportes(eventos, n); };
    for (double t = 6.0; t < hora + 8.5; t += 0.5)
        EXPECT_TRUE(Activo(reportes(kParpado), t)) << "the revival's eyelid went at " << t << " s";

    for (const std::string& n : kTactiles) {
        EXPECT_FALSE(Activo(reportes(n), std::floor((hora + 8.0) * 2) / 2)) << n << " before the revival ends";
        EXPECT_EQ(Activo(reportes(n), anda), !e.teclado) << n << " after it";
    }
    for (const std::string& n : {kMano_, kPausa}) EXPECT_TRUE(Activo(reportes(n), anda)) << n;

    // The body answers: a finger on the stick or the W key.
    Partida q = p;
    q.segundos = anda + 1.6;
    if (e.teclado)
        q.guion.Key(anda, "W", true);
    else
        q.guion.Touch(anda, "down", 5, {190, 180}).Touch(anda + 0.05, "move", 5, {190, 260});
    const auto cuerpo = Reportes(Jugar(q), "Jugador");
    EXPECT_GT(glm::distance(Vec(En(cuerpo, anda + 1.5).at("position")), Vec(En(cuerpo, anda).at("position"))),
              1.0f)
        << "the player stands still after the revival";
}

// Nothing hands the controls over before the wake-up blink ends: the touch controls stay hidden through
// it, even where a finger touches the screen in a keyboard run (which goes back to touch), and come up
// with the open eyes; a key held meanwhile walks nobody.
TEST_F(ControlesTest, DuranteElDespertarNadaEntregaLosControles) {
    struct Caso {
        const char* nombre;
        bool teclado;
        bool dedo;  // a finger taps the screen at 2 s
    } casos[] = {{"touch", false, false}, {"keyboard, a finger", true, true}, {"keyboard", true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Partida p;
        p.teclado = c.teclado;
        p.dificultad = "Facil";
        p.segundos = 8;
        if (c.dedo)
            p.guion.Touch(2.0, "down", 4, {640, 600}).Touch(2.1, "up", 4, {640, 600});
        else if (c.teclado)
            p.guion.Key(3.0, "D", true).Key(5.0, "D", false);
        for (double t = 0.5; t < p.segundos; t += 0.5) {
            for (const std::string& n : kTactiles) p.guion.Report(R(t), n);
            p.guion.Report(R(t), "Jugador");
        }
        const auto eventos = Jugar(p);
        const bool tactil = !c.teclado || c.dedo;
        for (const std::string& n : kTactiles) {
            const auto r = Reportes(eventos, n);
            for (double t = 1.0; t <= 6.5; t += 0.5) EXPECT_FALSE(Activo(r, t)) << n << " at " << t << " s";
            EXPECT_EQ(Activo(r, 7.0), tactil) << n << " once the eyes are open";
        }
        const auto cuerpo = Reportes(eventos, "Jugador");
        EXPECT_LT(Plano2D(Vec(En(cuerpo, 2.5).at("position")), Vec(En(cuerpo, 6.0).at("position"))), 0.05f)
            << "the held key walked the player in the blink";
    }
}

// A finger that brings a keyboard run back to touch goes on to do what it touched: down on the stick
// and pushed, it walks the player without being lifted.
TEST_F(ControlesTest, ElDedoQueVuelveAlTactilEmpujaLaPalanca) {
    Partida p;
    p.teclado = true;
    p.dificultad = "Facil";
    p.segundos = 10;
    const glm::vec2 palanca{190, 180};
    p.guion.Touch(8.0, "down", 5, palanca).Touch(8.1, "move", 5, palanca + glm::vec2(0, 80));
    for (double t : {8.0, 9.5}) p.guion.Report(R(t), "Jugador").Report(R(t), kJoystick);
    const auto eventos = Jugar(p);
    const auto cuerpo = Reportes(eventos, "Jugador");
    EXPECT_TRUE(Activo(Reportes(eventos, kJoystick), 9.5)) << "back on touch";
    EXPECT_GT(Plano2D(Vec(En(cuerpo, 8.0).at("position")), Vec(En(cuerpo, 9.5).at("position"))), 1.0f)
        << "the switching finger did not take the stick";
}

// When the exit door opens it takes the controls away for the escape: every control on screen goes,
// the run and jump buttons and the look pad among them, and none comes back during the cinematic.
TEST_F(ControlesTest, AlAbrirseLaSalidaSeVanTodosLosControles) {
    // Every lock of a Facil night already released: the door opens at the hand.
    CambiarCasa([](json& escena) {
        std::function<void(json&)> abrible = [&](json& o) {
            if (o.contains("components"))
                for (json& c : o["components"])
                    if (c.value("type", "") == "PuertaFinal") c["fields"]["trabas_desbloqueadas"] = 3;
            if (o.contains("children"))
                for (json& h : o["children"]) abrible(h);
        };
        for (json& o : escena["objects"]) abrible(o);
    });
    auto lugares = Reconocer(*this, {"Puerta Final", "Jugador", kCabeza});
    ASSERT_TRUE(lugares.count("Puerta Final") && lugares.count("Jugador") && lugares.count(kCabeza));
    const float alto = Vec(lugares["Jugador"].at("position")).y;
    const glm::vec3 ojo = Vec(lugares[kCabeza].at("position")) - Vec(lugares["Jugador"].at("position"));
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 11;
    // The door stands on the floor; its right half, a metre up, is clear of the locks still on it.
    Apuntar(p.guion, 8.0, Vec(lugares["Puerta Final"].at("position")) + glm::vec3(0.4f, 1, 0), {0, 0, -0.9f},
            ojo, alto);
    p.guion.Touch(8.5, "down", 3, kMano).Touch(8.6, "up", 3, kMano);
    std::vector<std::string> todos = kTactiles;
    todos.insert(todos.end(), {kMano_, kPausa});
    // The name under the pointer ("Exit door") is no control, but nothing is offered any more either.
    const std::string puntero = "Controles/Puntero";
    for (double t = 8.0; t < p.segundos; t += 0.5) {
        for (const std::string& n : todos) p.guion.Report(R(t), n);
        p.guion.Report(R(t), puntero);
    }
    const auto eventos = Jugar(p);
    const auto salida = DeTipo(eventos, "exit_opened");
    ASSERT_EQ(salida.size(), 1u) << "the door did not open";
    const double abierta = salida[0].at("t").get<double>();
    for (const std::string& n : todos) {
        const auto r = Reportes(eventos, n);
        EXPECT_TRUE(Activo(r, 8.0)) << n << " before";
        for (double t = std::floor(abierta * 2) / 2 + 0.5; t < p.segundos; t += 0.5)
            EXPECT_FALSE(Activo(r, t)) << n << " at " << t << " s, the door open at " << abierta;
    }
    EXPECT_FALSE(Activo(Reportes(eventos, puntero), std::floor(abierta * 2) / 2 + 1.0));
}

// While the pause panel shows, time stands still for the player too: the mouse (keyboard scheme) or a
// finger already looking (touch) turns nothing, and a held movement key walks nobody.
TEST_P(EsquemaDeLaPartida, EnPausaNiSeMiraNiSeAnda) {
    const Esquema e = GetParam();
    Partida p;
    p.teclado = e.teclado;
    p.dificultad = "Facil";
    p.segundos = 11;
    glm::vec2 raton{640, 360};
    if (e.teclado) p.guion.Mouse(0.0, raton);
    if (!e.teclado) p.guion.Touch(8.0, "down", 2, kLookpad);
    for (int i = 1; i <= 30; ++i) {
        const glm::vec2 paso{10.0f * i, 4.0f * i};
        if (e.teclado)
            p.guion.Mouse(8.0 + 0.05 * i, raton + paso);
        else
            p.guion.Touch(8.0 + 0.05 * i, "move", 2, kLookpad + paso);
    }
    if (e.teclado) p.guion.Key(8.0, "W", true).Key(9.6, "W", false);
    p.guion.eventos.push_back({{"t", 8.5}, {"tap", "Pausa"}});
    for (double t = 8.0; t < p.segundos; t += 0.1) p.guion.Report(R(t), kCabeza).Report(R(t), "Jugador");
    const auto eventos = Jugar(p);
    const auto cabeza = Reportes(eventos, kCabeza);
    const auto cuerpo = Reportes(eventos, "Jugador");
    auto giro = [&](double t) { return En(cuerpo, t).at("rotation").at(1).get<float>(); };
    EXPECT_GT(std::abs(giro(8.5) - giro(8.1)), 1.0f) << "the look turns before the pause";
    const double desde = 8.7;
    for (double t = desde + 0.1; t < p.segundos - 0.1; t += 0.1) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(giro(t), giro(desde), 0.01f) << "turned while paused";
        EXPECT_NEAR(Inclinacion(En(cabeza, t)), Inclinacion(En(cabeza, desde)), 0.01f);
        EXPECT_LT(glm::distance(Vec(En(cuerpo, t).at("position")), Vec(En(cuerpo, desde).at("position"))), 0.01f)
            << "moved while paused";
    }
}

// --keyboard chooses the run's controls when the game starts at the menu too: played from the menu
// through the opening into the house, the player there has the keyboard controller (the touch controls
// hidden, W walks) from the moment the eyes open.
TEST_F(ControlesTest, ConTecladoDesdeElMenuLaCasaSeJuegaConTeclado) {
    Guion g;
    g.eventos.push_back({{"t", 1.0}, {"tap", "Jugar"}});
    g.eventos.push_back({{"t", 1.5}, {"tap", "JugarCarpeta"}});
    g.eventos.push_back({{"t", 3.0}, {"tap", "Saltar"}});
    g.Report(12.9, kJoystick).Report(12.9, kCorrer).Report(12.9, "Jugador");
    g.Key(13.0, "W", true).Key(14.0, "W", false).Report(14.1, "Jugador");
    g.Escribir(dir / "guion.json");
    const int status = EjecutarJuego({"--headless", "--keyboard", "--seconds", "14.5", "--input",
                                      (dir / "guion.json").string(), "--events", (dir / "e.jsonl").string(),
                                      "--data-dir", (dir / "data").string()},
                                     {}, dir / "stderr.txt");
    ASSERT_EQ(status, 0);
    std::vector<json> eventos;
    std::ifstream in(dir / "e.jsonl");
    for (std::string l; std::getline(in, l);) eventos.push_back(json::parse(l));

    double casa = -1;
    for (const json& e : DeTipo(eventos, "scene_loaded"))
        if (e.value("scene", "") == "Scene") casa = e.at("t").get<double>();
    ASSERT_GE(casa, 0.0) << "the house never loaded";
    ASSERT_LT(casa + 6.7, 12.9) << "the eyes are open before the checks";
    std::map<std::string, std::vector<json>> r;
    for (const json& e : DeTipo(eventos, "report")) r[e.value("object", "")].push_back(e);
    ASSERT_EQ(r["Jugador"].size(), 2u);
    ASSERT_EQ(r[kJoystick].size(), 1u);
    EXPECT_FALSE(r[kJoystick][0].value("active", false)) << "the stick shows in a keyboard run";
    EXPECT_FALSE(r[kCorrer][0].value("active", false));
    EXPECT_GT(Plano2D(Vec(r["Jugador"][0].at("position")), Vec(r["Jugador"][1].at("position"))), 1.0f)
        << "W does not walk";
}

// The head bobs as the player walks, with the stick or with W alike, and settles when they stop: the
// camera's height over the head swings while walking and is back to nothing at rest.
TEST_F(ControlesTest, LaCabezaSeMeceAlAndarConCualquierControl) {
    struct Caso {
        const char* nombre;
        bool teclado;
    } casos[] = {{"stick", false}, {"W", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Partida p;
        p.dificultad = "Facil";
        p.segundos = 13;
        p.guion.Teleport(8.0, "Jugador", {-1.5f, 1.05f, -6}).Look(8.0, "Jugador", {0, 0, 0});
        if (c.teclado)
            p.guion.Key(8.5, "W", true).Key(10.5, "W", false);
        else
            p.guion.Touch(8.5, "down", 5, {190, 180})
                .Touch(8.55, "move", 5, {190, 260})
                .Touch(10.5, "up", 5, {190, 260});
        p.guion.ReportCadaCuadro(Cuadros(9.0), Cuadros(10.4), kCamara)
            .ReportCadaCuadro(Cuadros(9.0), Cuadros(10.4), kCabeza)
            .Report(R(12.9), kCamara)
            .Report(R(12.9), kCabeza);
        const auto eventos = Jugar(p);
        const auto camara = Reportes(eventos, kCamara);
        const auto cabeza = Reportes(eventos, kCabeza);
        float menor = 1e9f, mayor = -1e9f;
        for (const auto& [cuadro, r] : camara) {
            if (!cabeza.count(cuadro) || cuadro > Cuadros(10.4)) continue;
            const float sobre = Vec(r.at("position")).y - Vec(cabeza.at(cuadro).at("position")).y;
            menor = std::min(menor, sobre);
            mayor = std::max(mayor, sobre);
        }
        EXPECT_GT(mayor - menor, 0.02f) << "no bob while walking";
        const double quieto = R(12.9);
        EXPECT_NEAR(Vec(En(camara, quieto).at("position")).y, Vec(En(cabeza, quieto).at("position")).y, 0.005f)
            << "still bobbing at rest";
    }
}

}  // namespace
}  // namespace noche::escenarios
