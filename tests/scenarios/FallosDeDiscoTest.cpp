// The game against a disk that fails it: full while the options save, a data directory it may not write,
// a navigation cache it cannot read. Each time it plays on, says so once, and loses nothing it had.
//
// The tests run as root in CI, where file permissions stop nothing: the game is started without root's
// power to override them (its bounding set loses CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH), and the full
// disk is a tiny tmpfs in a mount namespace of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace noche::escenarios {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSinPrivilegios = 97;  // the child could not let go of root's powers

// Runs the game with `args`; with `sinPrivilegios`, unable to override file permissions even as root.
// The exit status, 128 + the signal of a crash, or kSinPrivilegios.
int Jugar(const std::vector<std::string>& args, bool sinPrivilegios = false) {
    std::vector<std::string> todos{NOCHE_BINARY};
    todos.insert(todos.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : todos) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (sinPrivilegios && geteuid() == 0)
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
                if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) _exit(kSinPrivilegios);
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        dup2(nulo, 2);
        execv(NOCHE_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<json> Eventos(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// The console lines of a run that contain `texto`.
std::vector<std::string> Lineas(const std::vector<json>& ev, std::string_view texto) {
    std::vector<std::string> out;
    for (const json& e : ev)
        if (e.value("ev", "") == "log" && e.value("text", "").find(texto) != std::string::npos)
            out.push_back(e["text"]);
    return out;
}

std::map<std::string, std::string> Contenido(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            out[fs::relative(e.path(), dir).string()] = {std::istreambuf_iterator<char>(in), {}};
        }
    return out;
}

// The options panel opened, then the sensitivity, the language, the quality, the music, the captions, the
// nightmare and the skins changed every few frames: every stored file is written again and again.
json GuionDeOpciones() {
    json ev = json::array({{{"t", 0.3}, {"tap", "Opciones"}}});
    double t = 0.6;
    for (int i = 0; i < 40; ++i, t += 0.05) {
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Sensibilidad"}, {"value", i % 2 ? 0.3 : 0.7}});
        ev.push_back({{"t", t}, {"tap", i % 2 ? "Ingles" : "Español"}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Calidad"}, {"value", i % 3}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Musica"}, {"value", i % 2 == 0}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Subtitulos"}, {"value", i % 2 == 1}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Pesadilla"}, {"value", i % 2 == 0}});
        ev.push_back({{"t", t}, {"cmd", "set"}, {"object", "Pieles"}, {"value", i % 2 == 1}});
    }
    return json{{"events", ev}};
}

struct FallosDeDisco : ::testing::Test {
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) /
              ("noche_fallos_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("NOCHE_ASSETS_DIR", NOCHE_ASSETS_DIR, 1);
        std::ofstream(dir / "opciones.json") << GuionDeOpciones().dump();
    }
    void TearDown() override {
        if (!montado.empty()) umount2(montado.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        if (!HasFailure()) fs::remove_all(dir, ec);
    }

    // The stored files of a first run that changed every option, in `datos`.
    void Preparar(const fs::path& datos) {
        ASSERT_EQ(Jugar({"--headless", "--seconds", "3", "--input", (dir / "opciones.json").string(),
                         "--data-dir", datos.string()}),
                  0);
        for (const char* f : {"i.dat", "s.dat", "settings.json"}) ASSERT_TRUE(fs::exists(datos / f)) << f;
    }

    // A tmpfs of `bytes` on `punto`, seen by this process and the games it starts only. False where this
    // machine lets no test mount one.
    bool Montar(const fs::path& punto, std::size_t bytes) {
        fs::create_directories(punto);
        if (geteuid() != 0) {
            // A user namespace of its own lets an ordinary user mount a tmpfs there.
            const uid_t uid = getuid();
            const gid_t gid = getgid();
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        } else if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        const std::string opciones = "size=" + std::to_string(bytes);
        if (mount("tmpfs", punto.c_str(), "tmpfs", 0, opciones.c_str()) != 0) return false;
        montado = punto;
        return true;
    }

    fs::path dir;
    fs::path montado;
};

TEST_F(FallosDeDisco, ConElDiscoLlenoElJuegoSigueLoDiceUnaVezYLosArchivosQuedanEnteros) {
    Preparar(dir / "antes");
    const fs::path lleno = dir / "lleno";
    if (!Montar(lleno, 64 * 1024)) GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    for (const auto& e : fs::directory_iterator(dir / "antes"))
        fs::copy(e.path(), lleno / e.path().filename());
    {
        // What is left of the disk, taken up.
        std::ofstream relleno(lleno / "relleno", std::ios::binary);
        const std::string bloque(4096, 'x');
        while (relleno.write(bloque.data(), bloque.size())) relleno.flush();
    }
    const auto antes = Contenido(lleno);

    ASSERT_EQ(Jugar({"--headless", "--seconds", "4", "--input", (dir / "opciones.json").string(),
                     "--data-dir", lleno.string(), "--events", (dir / "e.jsonl").string()}),
              0);
    const auto ev = Eventos(dir / "e.jsonl");
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.back()["reason"], "seconds") << "the run went on to its end";
    // Hundreds of saves failed: each file is named once.
    const auto lineas = Lineas(ev, "cannot save");
    EXPECT_FALSE(lineas.empty());
    for (const char* f : {"i.dat", "s.dat", "settings.json"}) {
        int veces = 0;
        for (const std::string& l : lineas) veces += l.find(std::string("/") + f) != std::string::npos;
        EXPECT_LE(veces, 1) << f;
    }
    EXPECT_EQ(Contenido(lleno), antes) << "every old file whole, no temporary left";
}

// A data directory the game may not write: the menu's options and a night in the house both play, each
// file that cannot be saved is named once, and what was there stays as it was.
TEST_F(FallosDeDisco, UnDirectorioDeDatosDeSoloLecturaNoDetieneElJuego) {
    const fs::path datos = dir / "datos";
    Preparar(datos);
    const auto antes = Contenido(datos);
    fs::permissions(datos, fs::perms::owner_read | fs::perms::owner_exec);
    struct Caso {
        const char* que;
        std::vector<std::string> args;
    } casos[] = {
        {"the options", {"--input", (dir / "opciones.json").string()}},
        {"the house", {"--scene", "Scene"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<std::string> args = {"--headless",
                                         "--seconds",
                                         "4",
                                         "--data-dir",
                                         datos.string(),
                                         "--events",
                                         (dir / "e.jsonl").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const int estado = Jugar(args, true);
        if (estado == kSinPrivilegios) GTEST_SKIP() << "root's powers over files cannot be dropped here";
        ASSERT_EQ(estado, 0);
        const auto ev = Eventos(dir / "e.jsonl");
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.back()["reason"], "seconds");
        std::map<std::string, int> veces;
        for (const json& e : ev)
            if (e.value("ev", "") == "log" && e.value("level", "") != "info") ++veces[e["text"]];
        for (const auto& [linea, n] : veces) EXPECT_EQ(n, 1) << linea;
        EXPECT_EQ(Contenido(datos), antes);
    }
}

// A navigation cache that cannot be read is baked again with one console line, and the pursuer walks
// the new mesh; a cache the game could write back is taken silently at the next start.
TEST_F(FallosDeDisco, UnaCacheDeNavegacionIlegibleSeHorneaDeNuevo) {
    const fs::path bueno = dir / "bueno";
    ASSERT_EQ(Jugar({"--headless", "--scene", "Scene", "--seconds", "0.5", "--data-dir", bueno.string()}), 0);
    ASSERT_TRUE(fs::is_regular_file(bueno / "navcache" / "Scene.navmesh"));
    std::ofstream(dir / "psicopata.json") << R"({"events": [{"t": 41, "cmd": "report", "object": "Psicopata"},
                          {"t": 44, "cmd": "report", "object": "Psicopata"}]})";
    struct Caso {
        const char* que;
        void (*danar)(const fs::path&);
        bool reescrita;  // the game can put a good cache back in its place
    } casos[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, 1000); }, true},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "algo");
         },
         false},
        {"unreadable", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const fs::path datos = dir / c.que;
        fs::copy(bueno, datos, fs::copy_options::recursive);
        const fs::path cache = datos / "navcache" / "Scene.navmesh";
        c.danar(cache);
        const int estado = Jugar({"--headless", "--scene", "Scene", "--seconds", "45", "--input",
                                  (dir / "psicopata.json").string(), "--data-dir", datos.string(), "--events",
                                  (dir / "e.jsonl").string()},
                                 true);
        if (estado == kSinPrivilegios) GTEST_SKIP() << "root's powers over files cannot be dropped here";
        ASSERT_EQ(estado, 0);
        const auto ev = Eventos(dir / "e.jsonl");
        const auto lineas = Lineas(ev, "Navigation cache");
        ASSERT_EQ(lineas.size(), 1u);
        EXPECT_NE(lineas[0].find("baked again"), std::string::npos) << lineas[0];
        std::vector<glm::vec3> psicopata;
        for (const json& e : ev)
            if (e.value("ev", "") == "report" && e.value("found", false))
                psicopata.emplace_back(e["position"][0].get<float>(), e["position"][1].get<float>(),
                                       e["position"][2].get<float>());
        ASSERT_EQ(psicopata.size(), 2u);
        EXPECT_GT(glm::distance(psicopata[0], psicopata[1]), 1.0f) << "the pursuer walks its patrol";
        if (!c.reescrita) continue;
        ASSERT_EQ(Jugar({"--headless", "--scene", "Scene", "--seconds", "0.5", "--data-dir", datos.string(),
                         "--events", (dir / "e.jsonl").string()},
                        true),
                  0);
        EXPECT_TRUE(Lineas(Eventos(dir / "e.jsonl"), "Navigation cache").empty());
    }
}

}  // namespace
}  // namespace noche::escenarios
