// The whole night's chain played by the real game headless, for every difficulty with and without the
// extra locks: which locks the house puts on the exit door, each solved with its tools as a player would
// (stand in front, look, press the action key), the door offering itself exactly at the target and
// opening. The player is moved by the timeline from one place to the next; everything else is the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenarios/fixtures/NocheEnCasa.h"

namespace noche::escenarios {
namespace {

struct Caso {
    const char* dificultad;
    bool extra;
    int objetivo;
    std::set<std::string> trabas;  // the scene state's lock objects that are switched on
    bool tactil = false;           // every action by a finger on the hand button, not by the E key
    int semilla = 1;               // the world's seed, which picks each tool's spot
    const char* lugar = nullptr;   // a tool's spot this seed must pick, the one the night is played for
};

// Where a finger presses the hand button (a screen point, origin at the bottom left).
constexpr glm::vec2 kBotonMano{1110, 190};

const std::set<std::string> kTodas = {"electricidad", "candadoRojo", "madera", "candadoAzul", "soga", "tubo"};

// How the player faces a target: from where, for the parts on the walls and the door; from just above,
// looking down, for what lies on a surface.
struct Acercamiento {
    glm::vec3 direccion;  // from the target towards the player, on the floor plane
    bool desdeArriba;
    bool aSuAltura = false;  // just above the target's height: to look into a drawer or a cupboard
    float encima = 0.25f;    // how far above, then
};

Acercamiento ComoAcercarse(const std::string& tipo) {
    static const std::map<std::string, Acercamiento> kPorTipo = {
        {"CajaDeFusibles", {{1, 0, 0}, false}},
        {"TrabaElectricidad", {{0, 0, -1}, false}},
        {"TrabaLlaveRoja", {{0, 0, -1}, false}},
        {"TrabaClavo", {{0, 0, -1}, false}},
        {"TrabaLlaveAzul", {{0, 0, -1}, false}},
        {"TrabaSoplete", {{0, 0, -1}, false}},
        {"Gancho", {{0, 0, -1}, false}},
        {"PuertaFinal", {{0, 0, -1}, false}},
        {"Espejo", {{0, 0, 1}, false}},
        {"CajaFuerte", {{0, 0, 1}, false}},
        {"LlaveRoja", {{0, 0, 1}, false}},
        {"Cuadro", {{-1, 0, 0}, false}},
        {"Escopeta", {{-1, 0, 0}, false}},
        {"Morza", {{0, 0, 1}, false}},
        {"Baul", {{0, 0, 1}, true}},
        {"Tirador", {{-1, 0, 0}, false}},
        {"Soplete", {{0, 0, -1}, false, true}},  // on a shelf, under the next board
    };
    auto it = kPorTipo.find(tipo);
    return it != kPorTipo.end() ? it->second : Acercamiento{{0, 0, 1}, true};
}

// One thing to do, with the component type that says how to face it.
struct Paso {
    enum class Que { Accion, Disparo, Soplido, Esperar } que;
    std::string objeto;
    std::string tipo;
    double segundos = 0;    // Esperar: how long; others: how long to stay afterwards
    bool dentroDe = false;  // kept in a drawer or a cupboard
    std::string lugar;      // where to look, when it is not where the object started
};

class Cadena : public NocheEnCasa, public ::testing::WithParamInterface<Caso> {
protected:
    struct Lugar {
        bool activo = false;
        glm::vec3 posicion{0.0f};
    };

    std::string camara = "Camara";    // the camera object, which the view ray starts from
    glm::vec3 ojo{0.0f, 0.5f, 0.0f};  // where it sits from the player's centre, the player unturned

    // A first short run: which objects the scene state switched on, where everything is and where the
    // camera sits on the player.
    std::map<std::string, Lugar> Reconocer(const std::vector<std::string>& nombres) {
        Partida p;
        p.dificultad = GetParam().dificultad;
        p.bloqueosAdicionales = GetParam().extra;
        p.semilla = GetParam().semilla;
        p.segundos = 0.3;
        p.guion.Look(0.1, "Jugador", {0, 0, 0});
        for (const std::string& n : nombres) p.guion.Report(0.2, n);
        p.guion.Report(0.2, "Jugador").Report(0.2, camara);
        std::map<std::string, Lugar> out;
        for (const json& e : DeTipo(Jugar(p), "report"))
            if (e.value("found", false))
                out[e.at("object")] = {e.at("active").get<bool>(), Vec(e.at("position"))};
        if (out.count("Jugador") && out.count(camara)) ojo = out[camara].posicion - out["Jugador"].posicion;
        return out;
    }

    // Stands the player so that the camera faces `objetivo`: the player keeps facing north and the camera
    // alone turns, in the frame of the key press, before anything else can move it.
    void Mirar(Guion& g, double t, const glm::vec3& objetivo, const Acercamiento& a) {
        // The storey it lies on: the attic, the upper floor or the ground floor.
        const float piso = objetivo.y >= 6.1f ? 6.2f : objetivo.y >= 2.9f ? 3.0f : 0.0f;
        glm::vec3 desde;
        if (a.desdeArriba) {
            desde = objetivo + glm::vec3(0, 1.0f, 0) + 0.25f * a.direccion;
        } else if (a.aSuAltura) {
            desde = objetivo + 0.9f * a.direccion + glm::vec3(0, a.encima, 0);
        } else {
            desde = objetivo + 0.9f * a.direccion;
            desde.y = piso + 1.05f + ojo.y;
        }
        const glm::vec3 d = objetivo - desde;
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
        // The camera itself is put in place too: the head bob of so sudden a move would shift it.
        g.Teleport(t, "Jugador", desde - ojo)
            .Look(t, "Jugador", {0, 0, 0})
            .Teleport(t, camara, desde)
            .Look(t, camara, {pitch, yaw, 0});
    }

    // The timeline of the steps; each action is one key press in the frame the player arrives.
    Guion Guionar(const std::vector<Paso>& pasos, const std::map<std::string, Lugar>& lugares, double& t) {
        Guion g;
        for (const Paso& p : pasos) {
            if (p.que == Paso::Que::Esperar) {
                t += p.segundos;
                continue;
            }
            auto it = lugares.find(p.lugar.empty() ? p.objeto : p.lugar);
            if (it == lugares.end()) {
                ADD_FAILURE() << "no place for " << p.objeto;
                continue;
            }
            Acercamiento a = ComoAcercarse(p.tipo);
            // Drawers and cupboard doors open towards the middle of the house; what they keep is looked
            // at through the opening.
            if (p.tipo == "Tirador" || p.dentroDe) {
                a.direccion = {it->second.posicion.x > 0 ? -1.0f : 1.0f, 0, 0};
                a.desdeArriba = false;
                a.aSuAltura = p.dentroDe;
            }
            // The blowgun's dart leaves from the camera along its view: straight at the target, from the
            // side it is to be knocked away from.
            if (p.que == Paso::Que::Soplido) a = {{-1, 0, 0}, false, true, 0.0f};
            Mirar(g, t, it->second.posicion, a);
            if (GetParam().tactil) {
                // The hand button's press waits for the frame's updates, where the view has turned.
                g.Touch(t, "down", 3, kBotonMano).Touch(t + 2.0 / kFps, "up", 3, kBotonMano);
            } else {
                const char* tecla = p.que == Paso::Que::Accion ? "E" : "F";
                g.Key(t, tecla, true).Key(t + 2.0 / kFps, tecla, false);
                // The dart is blown from a jump: blown from the standing view it flies on into the hook
                // and sets it swinging, and the one scripted shot at the hook would miss it.
                if (p.que == Paso::Que::Soplido) g.Key(t, "Space", true).Key(t + 2.0 / kFps, "Space", false);
            }
            t += 0.25 + p.segundos;
        }
        return g;
    }
};

TEST_P(Cadena, CadaTrabaConSuHerramientaYLaPuertaSeAbreJustoAlObjetivo) {
    const Caso& c = GetParam();
    const Plano casa = Casa();
    const Plano::Objeto* estado = casa.Con("EstadoEscena");
    ASSERT_NE(estado, nullptr);
    auto nombreDe = [&](const json& id) {
        const Plano::Objeto* o = id.is_number() ? casa.Id(id.get<int>()) : nullptr;
        return o ? o->nombre() : std::string();
    };
    // The first object with a component of `tipo` that lies in the house (not one of the in-hand models,
    // which carry the same components).
    auto nombreCon = [&](const char* tipo) {
        for (const Plano::Objeto* o : casa.TodosCon(tipo))
            if (!o->datos->contains("active") || o->datos->at("active").get<bool>()) return o->nombre();
        return std::string();
    };

    // Every place the chain may need, by the scene state's lists and by the fixtures' types.
    std::map<std::string, std::string> tipoDe;  // object name -> the component that says how to face it
    std::map<std::string, std::vector<std::string>> candidatos;
    for (const char* lista : {"pinzas", "martillos", "tenazas", "codigos", "llavesOxidadas"})
        for (const json& id : estado->Campo("EstadoEscena", lista)) {
            candidatos[lista].push_back(nombreDe(id));
            tipoDe[nombreDe(id)] = "";
        }
    std::map<std::string, std::string> traba;  // scene-state field -> object name
    for (const std::string& t : kTodas) traba[t] = nombreDe(estado->Campo("EstadoEscena", t));
    for (const char* tipo :
         {"CajaDeFusibles", "TrabaElectricidad", "TrabaLlaveRoja", "TrabaLlaveAzul", "TrabaSoplete",
          "Gancho",         "PuertaFinal",       "Espejo",         "CajaFuerte",     "LlaveRoja",
          "Cuadro",         "Escopeta",          "Cartucho",       "Morza",          "LlaveAzul",
          "Baul",           "CajaDeMadera",      "Soplete",        "Inestable",      "Bambu",
          "Dardo"})
        tipoDe[nombreCon(tipo)] = tipo;
    for (const Plano::Objeto* clavo : casa.TodosCon("TrabaClavo")) tipoDe[clavo->nombre()] = "TrabaClavo";
    std::map<std::string, std::string> tiradorDe;  // a rusty key kept in a drawer -> the drawer
    for (const Plano::Objeto* t : casa.TodosCon("Tirador"))
        if (const json* hijos = t->datos->contains("children") ? &t->datos->at("children") : nullptr)
            for (const json& h : *hijos) {
                tiradorDe[h.value("name", "")] = t->nombre();
                tipoDe[t->nombre()] = "Tirador";
            }
    for (const auto& [_, n] : traba) tipoDe[n];
    std::vector<std::string> nombres;
    for (const auto& [n, _] : tipoDe)
        if (!n.empty()) nombres.push_back(n);
    if (const Plano::Objeto* cam = casa.Con("Camara")) camara = cam->nombre();
    auto lugares = Reconocer(nombres);
    // What is looked at is the middle of the collider, which need not sit at the object's origin (the
    // exit door's is its hinge).
    for (auto& [n, l] : lugares)
        if (const Plano::Objeto* o = casa.Nombre(n))
            if (const json centro = o->Campo("BoxCollider", "center"); centro.is_array())
                l.posicion += o->rotacion * (o->escala * Vec(centro));

    // The locks the house put on the door.
    std::set<std::string> puestas;
    for (const auto& [campo, n] : traba) {
        auto it = lugares.find(n);
        ASSERT_NE(it, lugares.end()) << n;
        if (it->second.activo) puestas.insert(campo);
    }
    EXPECT_EQ(puestas, c.trabas);
    if (c.lugar) {
        ASSERT_TRUE(lugares.count(c.lugar)) << c.lugar;
        ASSERT_TRUE(lugares.at(c.lugar).activo) << c.lugar << " is not the spot seed " << c.semilla << " picks";
    }

    auto elegido = [&](const char* lista) {
        for (const std::string& n : candidatos[lista])
            if (lugares.count(n) && lugares.at(n).activo) return n;
        ADD_FAILURE() << "none of the " << lista << " is in the house";
        return std::string();
    };
    auto accion = [&](const std::string& n, double quedarse = 0) {
        return Paso{Paso::Que::Accion, n, tipoDe[n], quedarse, false, {}};
    };
    auto esperar = [](double s) { return Paso{Paso::Que::Esperar, "", "", s, false, {}}; };

    std::vector<Paso> pasos;
    if (puestas.count("electricidad")) {
        // Near the fuse box its loose cover falls; then the box and the lock are cut, in that order.
        pasos.push_back(accion(elegido("pinzas")));
        pasos.push_back(accion(nombreCon("CajaDeFusibles"), 1.5));
        pasos.push_back(accion(nombreCon("CajaDeFusibles")));
        pasos.push_back(accion(traba["electricidad"]));
    }
    if (puestas.count("madera")) {
        pasos.push_back(accion(elegido("tenazas")));
        for (const Plano::Objeto* clavo : casa.TodosCon("TrabaClavo"))
            pasos.push_back(accion(clavo->nombre()));
    }
    if (puestas.count("candadoRojo")) {
        pasos.push_back(accion(elegido("martillos")));
        pasos.push_back(accion(nombreCon("Espejo"), 0.5));
        pasos.push_back(accion(elegido("codigos")));
        pasos.push_back(accion(nombreCon("CajaFuerte"), 1.0));
        pasos.push_back(accion(nombreCon("LlaveRoja")));
        pasos.push_back(accion(traba["candadoRojo"]));
    }
    if (puestas.count("candadoAzul")) {
        const std::string llave = elegido("llavesOxidadas");
        if (tiradorDe.count(llave)) {
            pasos.push_back(accion(tiradorDe[llave], 0.6));
            pasos.push_back(accion(llave));
            pasos.back().dentroDe = true;
        } else {
            pasos.push_back(accion(llave));
        }
        pasos.push_back(accion(nombreCon("Baul"), 1.0));
        pasos.push_back(accion(nombreCon("CajaDeMadera")));
        pasos.push_back(accion(nombreCon("Morza")));
        pasos.push_back(accion(nombreCon("Morza"), 0.5));
        pasos.push_back(accion(nombreCon("LlaveAzul")));
        pasos.push_back(accion(traba["candadoAzul"]));
    }
    // The blowtorch sits out of reach on its shelf until a dart knocks it down (the mirror, which hides
    // the blowgun, is broken by then); where it lands is read from a replay of the night up to then.
    std::size_t antesDelSoplete = 0;
    if (puestas.count("tubo")) {
        pasos.push_back(accion(nombreCon("Bambu")));
        pasos.push_back(accion(nombreCon("Dardo")));
        pasos.push_back({Paso::Que::Soplido, nombreCon("Soplete"), "", 3.5, false, {}});
        antesDelSoplete = pasos.size();
        pasos.push_back(accion(nombreCon("Soplete")));
        pasos.back().lugar = "el soplete caido";
        // The blowtorch cuts for 2 s while the player stays by the pipe.
        pasos.push_back(accion(traba["tubo"], 2.5));
    }
    if (puestas.count("soga")) {
        pasos.push_back(accion(nombreCon("Cuadro"), 0.3));
        pasos.push_back(accion(nombreCon("Escopeta")));
        pasos.push_back(accion(nombreCon("Cartucho")));
        pasos.push_back({Paso::Que::Disparo, nombreCon("Gancho"), "Gancho", 0.5, false, {}});
    }
    pasos.push_back(esperar(0.5));
    pasos.push_back(accion(nombreCon("PuertaFinal")));

    // The hands and the HUD answer once the player's eyes are open.
    constexpr double kInicio = 7.5;
    auto partida = [&](const std::vector<Paso>& estos, const std::string& informe) {
        Partida p;
        p.dificultad = c.dificultad;
        p.bloqueosAdicionales = c.extra;
        p.semilla = c.semilla;
        double t = kInicio;
        p.guion = Guionar(estos, lugares, t);
        if (!informe.empty()) {
            p.guion.Report(t, informe);
            p.segundos = t + 1.0;
        } else {
            // The whole night goes on into the escape: who is left in the house once the cinematic
            // runs, and the exit scene after it.
            p.guion.Report(t + 2.0, "Jugador").Report(t + 2.0, "Psicopata");
            p.segundos = t + 6.5;
        }
        return Jugar(p);
    };
    if (antesDelSoplete > 0) {
        const std::string soplete = nombreCon("Soplete");
        const auto previa = partida(
            std::vector<Paso>(pasos.begin(), pasos.begin() + static_cast<long>(antesDelSoplete)), soplete);
        for (const json& e : DeTipo(previa, "report"))
            if (e.value("object", "") == soplete) lugares["el soplete caido"] = {true, Vec(e.at("position"))};
    }
    const auto eventos = partida(pasos, "");

    // One release per lock put on the door, counted up to the target; the door offers itself at the
    // release that reaches it and not before, and opens on the action that follows.
    const auto sueltas = DeTipo(eventos, "lock_released");
    std::set<std::string> soltadas;
    for (std::size_t i = 0; i < sueltas.size(); ++i) {
        EXPECT_EQ(sueltas[i]["count"], static_cast<int>(i) + 1);
        EXPECT_EQ(sueltas[i]["target"], c.objetivo);
        soltadas.insert(sueltas[i]["lock"].get<std::string>());
    }
    EXPECT_EQ(soltadas, c.trabas);
    ASSERT_EQ(sueltas.size(), static_cast<std::size_t>(c.objetivo));
    const auto abrible = DeTipo(eventos, "exit_openable");
    ASSERT_EQ(abrible.size(), 1u);
    EXPECT_EQ(abrible[0]["count"], c.objetivo);
    // The door checks its count in its update: in the frame after a release by a key (handled in the
    // updates), in the same frame as one by a finger (handled before them).
    EXPECT_EQ(abrible[0]["frame"], sueltas.back()["frame"].get<int>() + (c.tactil ? 0 : 1))
        << "the door checks its count in its first update after the last release";
    const auto abierta = DeTipo(eventos, "exit_opened");
    ASSERT_EQ(abierta.size(), 1u);
    EXPECT_GT(abierta[0]["frame"].get<int>(), abrible[0]["frame"].get<int>());
    EXPECT_TRUE(DeTipo(eventos, "attack").empty());

    // The escape: 1 s after the door opens the cinematic empties the house, and 4 s later the exit scene
    // replaces it. Nobody dies on the way.
    const double abre = abierta[0]["t"].get<double>();
    std::vector<json> salida;
    for (const json& e : DeTipo(eventos, "scene_loaded"))
        if (e["scene"] == "EscenaSalida") salida.push_back(e);
    ASSERT_EQ(salida.size(), 1u);
    EXPECT_NEAR(salida[0]["t"].get<double>() - abre, 5.0, 2.0 / kFps);
    for (const char* quien : {"Jugador", "Psicopata"}) {
        const auto informe = Reportes(eventos, quien);
        ASSERT_EQ(informe.size(), 1u) << quien;
        const json& r = informe.begin()->second;
        ASSERT_LT(r["frame"].get<int>(), salida[0]["frame"].get<int>()) << quien;
        ASSERT_GT(r["t"].get<double>(), abre + 1.0) << quien;
        EXPECT_EQ(r["active"], false) << quien;
    }
    for (const json& e : DeTipo(eventos, "player_died"))
        EXPECT_LT(e["t"].get<double>(), abre) << "the player died after the door opened";
}

INSTANTIATE_TEST_SUITE_P(
    Noche, Cadena,
    ::testing::Values(
        Caso{"Extrema", false, 6, kTodas}, Caso{"Extrema", true, 6, kTodas},
        Caso{"Dificil", false, 5, {"electricidad", "candadoRojo", "madera", "candadoAzul", "soga"}},
        Caso{"Dificil", true, 6, kTodas},
        Caso{"Normal", false, 4, {"electricidad", "candadoRojo", "madera", "candadoAzul"}},
        Caso{"Normal", true, 5, {"electricidad", "candadoRojo", "madera", "candadoAzul", "soga"}},
        Caso{"Facil", false, 3, {"electricidad", "candadoRojo", "madera"}},
        Caso{"Facil", true, 4, {"electricidad", "candadoRojo", "madera", "candadoAzul"}},
        Caso{"Fantasma", false, 5, {"electricidad", "candadoRojo", "madera", "candadoAzul", "soga"}},
        Caso{"Fantasma", true, 6, kTodas},
        // The easy night played by touch: no shot is needed there.
        Caso{"Facil", false, 3, {"electricidad", "candadoRojo", "madera"}, true},
        Caso{"Facil", true, 4, {"electricidad", "candadoRojo", "madera", "candadoAzul"}, true},
        // A night whose pincers lie in the attic, up the back stair; the harmless pursuer, since this seed's
        // rounds would cross the timeline's path.
        Caso{"Fantasma", true, 6, kTodas, false, 2, "Tenazas 3"}),
    [](const auto& i) {
        return std::string(i.param.dificultad) + (i.param.extra ? "ConTrabasExtra" : "") +
               (i.param.tactil ? "AlTacto" : "") +
               (i.param.semilla != 1 ? "Semilla" + std::to_string(i.param.semilla) : "");
    });

}  // namespace
}  // namespace noche::escenarios
