// The real executable, run headless the way automated play runs it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Result {
    int status = -1;
    std::string err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<json> Events(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        out.push_back(j);
    }
    return out;
}

std::vector<json> OfKind(const std::vector<json>& events, const std::string& ev) {
    std::vector<json> out;
    for (const json& e : events)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

struct RunnerTest : ::testing::Test {
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("noche_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        setenv("NOCHE_ASSETS_DIR", NOCHE_ASSETS_DIR, 1);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    Result Run(std::vector<std::string> args) {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        args.insert(args.begin(), NOCHE_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, NOCHE_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Result r;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start the game: " << spawned;
            return r;
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // A crash shows as a signal, never as an exit status.
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        r.err = Slurp(err);
        return r;
    }

    std::vector<std::string> House(double seconds) {
        return {"--headless",
                "--scene",
                "Scene",
                "--seconds",
                std::to_string(seconds),
                "--events",
                (dir / "e.jsonl").string(),
                "--data-dir",
                (dir / "data").string()};
    }

    fs::path dir;
};

}  // namespace

TEST_F(RunnerTest, TheHouseRunsTenSecondsAndTheLogTellsTheRun) {
    Result r = Run(House(10));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto events = Events(dir / "e.jsonl");
    const auto loads = OfKind(events, "scene_loaded");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front()["scene"], "Scene");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "quit");
    EXPECT_EQ(events.back()["reason"], "seconds");
    EXPECT_EQ(events.back()["frames"], 600);
    // The language manager keeps the chosen language there.
    EXPECT_TRUE(fs::exists(dir / "data" / "i.dat"));
}

TEST_F(RunnerTest, AForeignOrBrokenLanguageFileDoesNotStopTheGame) {
    const std::string nrbfStart("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00", 13);
    const std::string contents[] = {"", "es", nrbfStart, std::string(4096, '\xff'), "{\"lang\": \"es\"}"};
    for (const std::string& c : contents) {
        SCOPED_TRACE("i.dat of " + std::to_string(c.size()) + " bytes");
        std::ofstream(dir / "data" / "i.dat", std::ios::binary | std::ios::trunc) << c;
        Result r = Run(House(1));
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

TEST_F(RunnerTest, BadRequestsAreRefusedBeforeTheGameStarts) {
    std::ofstream(dir / "typo.json") << R"({"events": [{"t": 1, "key": "W", "dwon": true}]})";
    std::ofstream(dir / "broken.json") << R"({"events": [)";
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"--bogus"}, 2, "usage:"},
        {{"--fps", "0"}, 2, "usage:"},
        {{"--seconds", "-2"}, 2, "usage:"},
        {{"--difficulty", "Imposible"}, 2, "--difficulty 'Imposible'"},
        {{"--difficulty", "5"}, 2, "--difficulty '5'"},
        {{"--input", (dir / "typo.json").string()}, 2, "events[0]: unknown field \"dwon\""},
        {{"--input", (dir / "broken.json").string()}, 2, "broken.json"},
        {{"--input", (dir / "missing.json").string()}, 2, "missing.json"},
        {{"--events", (dir / "no" / "dir" / "e.jsonl").string()}, 2, "event log"},
        {{"--scene", "NoSuchScene"}, 1, "NoSuchScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--seconds", "1", "--data-dir", (dir / "data").string()});
        Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(RunnerTest, ATimelineReportsAndQuits) {
    std::ofstream(dir / "play.json") << R"({"events": [
        {"t": 1.0, "cmd": "quit"},
        {"t": 0.5, "cmd": "teleport", "object": "EstadoJuego", "position": [1, 2, 3]},
        {"t": 0.5, "cmd": "report", "object": "EstadoJuego"},
        {"t": 0.5, "cmd": "report", "object": "Nadie"}]})";
    std::vector<std::string> args = House(30);
    args.insert(args.end(), {"--input", (dir / "play.json").string()});
    Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto events = Events(dir / "e.jsonl");
    const auto reports = OfKind(events, "report");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["found"], true);
    EXPECT_EQ(reports[0]["position"], json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(reports[0]["frame"], 30);
    EXPECT_EQ(reports[1]["found"], false);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "quit");
    EXPECT_EQ(events.back()["reason"], "quit");
    EXPECT_LE(events.back()["frames"].get<int>(), 61);
}

TEST_F(RunnerTest, AGameStartedInTheHouseTakesItsSettingsFromTheFlags) {
    struct Case {
        std::vector<std::string> flags;
        json settings;
    } cases[] = {
        {{},
         {{"dificultad", "Dificil"},
          {"bloqueosAdicionales", false},
          {"pisosCrujen", true},
          {"modoFantasma", false},
          {"codigoEnEscena", nullptr}}},
        {{"--difficulty", "2"},
         {{"dificultad", "Normal"},
          {"bloqueosAdicionales", false},
          {"pisosCrujen", false},
          {"modoFantasma", false},
          {"codigoEnEscena", nullptr}}},
        {{"--difficulty", "Fantasma", "--extra-locks", "--code", "7391"},
         {{"dificultad", "Fantasma"},
          {"bloqueosAdicionales", true},
          {"pisosCrujen", true},
          {"modoFantasma", true},
          {"codigoEnEscena", "7391"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        std::vector<std::string> args = House(0.1);
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        Result r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto settings = OfKind(Events(dir / "e.jsonl"), "settings");
        ASSERT_EQ(settings.size(), 1u);
        for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
            EXPECT_EQ(settings[0][it.key()], it.value()) << it.key();
    }
}

TEST_F(RunnerTest, HoldingWForTwoSecondsWalksTheKeyboardPlayerFifteenUnits) {
    std::vector<std::string> args = {"--headless", "--scene", "Prueba", "--keyboard", "--seconds", "3",
                                     "--input", std::string(NOCHE_SCENARIO_FIXTURES) + "/hold_w.json",
                                     "--events", (dir / "e.jsonl").string(), "--data-dir",
                                     (dir / "data").string()};
    Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto reports = OfKind(Events(dir / "e.jsonl"), "report");
    ASSERT_EQ(reports.size(), 2u);
    const double before = reports[0]["position"][2], after = reports[1]["position"][2];
    // 7.5 units a second for the two seconds W is held.
    EXPECT_NEAR(after - before, 15.0, 0.5);
    EXPECT_NEAR(reports[1]["position"][0].get<double>(), reports[0]["position"][0].get<double>(), 0.05);
}
