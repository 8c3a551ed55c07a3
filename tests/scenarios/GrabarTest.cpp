// A night recorded with --record and played again from its recording happens again event for event:
// headless at a fixed step, with frames of varying length (a fake clock, and a real window), and when
// the run is ended by a signal. A recording that cannot be written costs one console line.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "scenarios/fixtures/NocheEnCasa.h"

namespace noche::escenarios {
namespace {

const std::string kCabeza = "Jugador/Cabeza";
constexpr glm::vec2 kMano{1110, 190};    // the take button of the touch controls
constexpr glm::vec2 kLookpad{800, 400};  // a spot where a finger drags the view
constexpr double kDespierto = 7.0;       // the controls are the player's from here
constexpr double kSegundos = 13.0;

std::vector<json> Lineas(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    // A log still being written may end in half a line.
    for (std::string line; std::getline(in, line);)
        if (json j = json::parse(line, nullptr, false); !j.is_discarded()) out.push_back(std::move(j));
    return out;
}

struct GrabarTest : NocheEnCasa {
    std::vector<std::string> Base(const std::string& nombre, double segundos = kSegundos) {
        return {"--scene",      "Scene",
                "--difficulty", "Facil",
                "--seed",       "1",
                "--seconds",    std::to_string(segundos),
                "--events",     (dir / (nombre + ".jsonl")).string(),
                "--data-dir",   (dir / ("data-" + nombre)).string()};
    }
    int Correr(std::vector<std::string> args, const std::string& nombre) {
        return EjecutarJuego(std::move(args), {}, dir / (nombre + ".err"));
    }

    // The night played: a finger drags the view, W walks, the mouse and the pad's stick look, the take
    // button is tapped before each of the three pliers (the night placed one), and the game is paused
    // and resumed.
    json Noche() {
        Partida reconocer;
        reconocer.dificultad = "Facil";
        reconocer.segundos = 1.1;
        reconocer.guion.Report(1.0, "Jugador").Report(1.0, kCabeza);
        std::map<std::string, glm::vec3> lugar;
        for (const json& e : DeTipo(Jugar(reconocer), "report"))
            lugar[e.at("object")] = Vec(e.at("position"));
        const float alto = lugar["Jugador"].y;
        const glm::vec3 ojo = lugar[kCabeza] - lugar["Jugador"];

        Guion g;
        double t = kDespierto + 0.2;
        g.Touch(t, "down", 2, kLookpad);
        for (int i = 1; i <= 4; ++i)
            g.Touch(t + 0.05 * i, "move", 2, kLookpad + glm::vec2(15.0f * i, 4.0f * i));
        g.Touch(t + 0.3, "up", 2, kLookpad + glm::vec2(60, 16));
        g.Key(t + 0.5, "W", true).Key(t + 1.3, "W", false);
        for (int i = 0; i < 4; ++i) g.Mouse(t + 1.4 + 0.05 * i, {640.0f + 25.0f * i, 360.0f - 5.0f * i});
        g.eventos.push_back({{"t", t + 1.7}, {"pad", "axis"}, {"axis", "RightX"}, {"value", 0.6}});
        g.eventos.push_back({{"t", t + 1.9}, {"pad", "axis"}, {"axis", "RightX"}, {"value", 0.0}});
        t += 2.2;
        const Plano casa = Casa();
        for (const char* n : {"Tenazas 1", "Tenazas 2", "Tenazas 3"}) {
            const Plano::Objeto* o = casa.Nombre(n);
            if (!o) continue;
            // From just behind, looking down at them.
            const float piso = o->posicion.y >= 6.1f ? 6.2f : o->posicion.y >= 2.9f ? 3.0f : 0.0f;
            const glm::vec3 jugador(o->posicion.x, piso + alto, o->posicion.z - 1.0f);
            const glm::vec3 d = o->posicion - (jugador + ojo);
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            const float pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
            g.Teleport(t, "Jugador", jugador)
                .Look(t, "Jugador", {0, 0, 0})
                .Look(t, "Jugador/Cabeza/Rig Camara", {pitch, yaw, 0});
            g.Touch(t + 0.5, "down", 3, kMano).Touch(t + 0.6, "up", 3, kMano);
            t += 1.0;
        }
        // Paused by a tap on the pause button, and back to the night with Escape.
        g.eventos.push_back({{"t", t}, {"tap", "Pausa"}});
        g.Key(t + 0.3, "Escape", true).Key(t + 0.4, "Escape", false).Report(t + 0.6, "Jugador");
        return g.eventos;
    }
};

// What a headless replay cannot repeat of a windowed run: its window's own lines and console.
std::vector<json> SinVentana(std::vector<json> ev) {
    std::erase_if(ev, [](const json& e) {
        const std::string k = e.value("ev", "");
        return k == "start" || k == "scene_shown" || k == "log" || k == "quit";
    });
    return ev;
}

TEST_F(GrabarTest, ARecordedNightReplaysEventForEvent) {
    const json eventos = Noche();
    // Frames of a fake clock, none of them the run's own step.
    json pasos = json::array();
    const float largos[] = {1.0f / 30, 1.0f / 75, 1.0f / 50, 1.0f / 120, 1.0f / 41};
    for (int i = 0; i < 1200; ++i) pasos.push_back(largos[i % 5]);
    std::ofstream(dir / "fijo.json") << json{{"events", eventos}}.dump();
    std::ofstream(dir / "reloj.json") << json{{"steps", pasos}, {"events", eventos}}.dump();

    struct Caso {
        const char* nombre;
        const char* guion;
        bool ventana;
    } casos[] = {
        {"fijo", "fijo.json", false}, {"reloj", "reloj.json", false}, {"ventana", "fijo.json", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string a = std::string(c.nombre) + "-a", b = std::string(c.nombre) + "-b";
        const fs::path grabado = dir / (std::string(c.nombre) + "-grabado.json");
        std::vector<std::string> jugar = Base(a);
        jugar.insert(jugar.end(), {"--input", (dir / c.guion).string(), "--record", grabado.string()});
        if (c.ventana) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        } else {
            jugar.push_back("--headless");
        }
        const int estado = Correr(jugar, a);
        unsetenv("SDL_VIDEODRIVER");
        if (c.ventana && estado == 1) {
            std::cout << "[  SKIPPED ] no window here\n";
            continue;
        }
        ASSERT_EQ(estado, 0);
        const json rec = json::parse(std::ifstream(grabado));
        // A run at its fixed step needs no frame lengths; the others keep theirs.
        EXPECT_EQ(rec.contains("steps"), std::string(c.nombre) != "fijo");

        std::vector<std::string> repetir = Base(b);
        repetir.insert(repetir.end(), {"--headless", "--input", grabado.string()});
        ASSERT_EQ(Correr(repetir, b), 0);
        const auto original = Lineas(dir / (a + ".jsonl")), repetido = Lineas(dir / (b + ".jsonl"));
        // A window under a slow renderer may play it with frames too long to take them; its replay is the same.
        if (!c.ventana) {
            EXPECT_EQ(DeTipo(original, "item_taken").size(), 1u) << "the pliers in hand";
        }
        ASSERT_GT(DeTipo(original, "teleport").size(), 0u);
        if (c.ventana)
            EXPECT_EQ(SinVentana(repetido), SinVentana(original));
        else
            EXPECT_EQ(repetido, original);
    }
}

// SIGTERM ends a run at its next frame with the recording written, and its replay stops at the same
// frame. A recording that cannot be written is one console line and the run plays on.
TEST_F(GrabarTest, ASignalEndsTheRunWithItsRecordingAndAFailedWriteIsOneLine) {
    std::ofstream(dir / "w.json") << R"({"events": [{"t": 7.5, "key": "W", "down": true}]})";
    std::vector<std::string> args = Base("a", 600);  // longer than the test waits
    args.insert(args.end(),
                {"--headless", "--input", (dir / "w.json").string(), "--record", (dir / "r.json").string()});
    args.insert(args.begin(), NOCHE_BINARY);
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, NOCHE_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    // Past the wake-up and the key, by the events logged so far.
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto ev = Lineas(dir / "a.jsonl");
        if (!ev.empty() && ev.back().value("t", 0.0) > 9.0) break;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto original = Lineas(dir / "a.jsonl");
    ASSERT_EQ(DeTipo(original, "quit_requested").size(), 1u);
    EXPECT_EQ(DeTipo(original, "quit_requested")[0]["by"], "signal");

    std::vector<std::string> repetir = Base("b", 600);
    repetir.insert(repetir.end(), {"--headless", "--input", (dir / "r.json").string()});
    ASSERT_EQ(Correr(repetir, "b"), 0);
    // The same night, but for who asked it to end (and the console line saying so).
    auto sinFin = [](std::vector<json> ev) {
        std::erase_if(ev, [](const json& e) { return e["ev"] == "log" || e["ev"] == "quit_requested"; });
        return ev;
    };
    const auto repetido = Lineas(dir / "b.jsonl");
    ASSERT_FALSE(repetido.empty());
    EXPECT_EQ(repetido.back()["frames"], original.back()["frames"]);
    EXPECT_EQ(sinFin(repetido), sinFin(original));

    std::vector<std::string> perdido = Base("c", 1);
    perdido.insert(perdido.end(), {"--headless", "--record", (dir / "no" / "such" / "r.json").string()});
    ASSERT_EQ(Correr(perdido, "c"), 0);
    int lineas = 0;
    for (const json& e : DeTipo(Lineas(dir / "c.jsonl"), "log"))
        lineas += e.value("text", "").find("recording not written") != std::string::npos;
    EXPECT_EQ(lineas, 1);
}

}  // namespace
}  // namespace noche::escenarios
