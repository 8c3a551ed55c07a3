// The game killed outright (SIGKILL) at random moments while the options write the language, the look
// sensitivity and the stored settings (quality, music, captions), many times over: every stored file is
// always whole (the old value or the new, never a mix), and the temporaries a kill leaves between a write
// and its rename are gone after the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Nrbf.h"
#include "scenarios/fixtures/Juego.h"

namespace noche::escenarios {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The options panel opened, then the sensitivity, the language, the quality, the music, the captions, the
// nightmare and the skins changed every frame for four seconds.
json GuionDeOpciones() {
    json ev = json::array({{{"t", 0.3}, {"tap", "Opciones"}}});
    double t = 0.6;
    for (int i = 0; i < 240; ++i, t += 1.0 / 60.0) {
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Sensibilidad"}, {"value", i % 2 ? 0.3 : 0.7}});
        ev.push_back({{"t", t}, {"tap", i % 2 ? "Ingles" : "Español"}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Calidad"}, {"value", i % 3}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Musica"}, {"value", i % 2 == 0}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Subtitulos"}, {"value", i % 2 == 1}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Pesadilla"}, {"value", i % 2 == 0}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Pieles"}, {"value", i % 2 == 1}});
    }
    return ev;
}

pid_t Lanzar(const std::vector<std::string>& args) {
    std::vector<std::string> todos{NOCHE_BINARY};
    todos.insert(todos.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : todos) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, NOCHE_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::vector<std::byte> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> b(c.size());
    std::memcpy(b.data(), c.data(), c.size());
    return b;
}

std::vector<fs::path> Temporales(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path());
    return out;
}

TEST(MatarAlGuardar, EveryStoredFileIsWholeAfterAKillAndTheNextStartClearsTheTemporaries) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("noche-matar-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "datos");
    std::ofstream(dir / "guion.json") << json{{"events", GuionDeOpciones()}}.dump();
    const std::vector<std::string> args{"--headless",
                                        "--fps",
                                        "60",
                                        "--seconds",
                                        "5",
                                        "--input",
                                        (dir / "guion.json").string(),
                                        "--data-dir",
                                        (dir / "datos").string()};
    // The kills fall from the start up to three times as long as a first run takes to store its options:
    // tenths of a second headless, seconds for a sanitizer build on a busy machine.
    const pid_t primero = Lanzar(args);
    ASSERT_GT(primero, 0);
    const auto inicio = std::chrono::steady_clock::now();
    while (!fs::exists(dir / "datos" / "s.dat") &&
           std::chrono::steady_clock::now() - inicio < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto hasta_escribir =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio)
            .count();
    kill(primero, SIGKILL);
    waitpid(primero, nullptr, 0);
    std::mt19937 azar(20261224);
    std::uniform_int_distribution<int> espera_us(20'000,
                                                 std::max(400'000, static_cast<int>(3 * hasta_escribir)));
    int escritos = 0;
    for (int vez = 0; vez < 30; ++vez) {
        const pid_t pid = Lanzar(args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(espera_us(azar)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        for (const char* nombre : {"i.dat", "s.dat"}) {
            const fs::path p = dir / "datos" / nombre;
            if (!fs::exists(p)) continue;
            ++escritos;
            std::string error;
            EXPECT_TRUE(engine::nrbf::Decode(Bytes(p), &error).has_value())
                << nombre << " after kill " << vez << ": " << error;
        }
        if (const fs::path p = dir / "datos" / "settings.json"; fs::exists(p)) {
            ++escritos;
            const auto b = Bytes(p);
            const json ajustes =
                json::parse(reinterpret_cast<const char*>(b.data()),
                            reinterpret_cast<const char*>(b.data() + b.size()), nullptr, false);
            EXPECT_TRUE(ajustes.is_object()) << "settings.json after kill " << vez;
            if (ajustes.is_object()) {
                for (auto it = ajustes.begin(); it != ajustes.end(); ++it) {
                    EXPECT_TRUE(it.value().is_number_integer()) << it.key() << " after kill " << vez;
                }
            }
        }
    }
    EXPECT_GT(escritos, 0) << "no kill came after a write: the run never stored its options";
    // A later start clears what the kills left behind (a temporary younger than a minute may be another
    // copy's write in progress, so these are aged first), and leaves the stored files as they were.
    // (Most runs leave several; one planted by hand keeps the check whole when no kill fell in between.)
    std::ofstream(dir / "datos" / ".s.dat.tmp-Plant0") << "half";
    for (const fs::path& t : Temporales(dir / "datos"))
        fs::last_write_time(t, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    ASSERT_EQ(
        EjecutarJuego({"--headless", "--seconds", "0.1", "--data-dir", (dir / "datos").string()}, {}, {}), 0);
    EXPECT_TRUE(Temporales(dir / "datos").empty()) << Temporales(dir / "datos").front();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace noche::escenarios
