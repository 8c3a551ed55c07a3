// The real executable, run headless the way automated play runs it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/render/backends/GLRenderer.h"
#include "scenarios/fixtures/Juego.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Starts the game with command-line flags and judges each run by its exit status, its stderr and
// the log of JSON lines it writes. RunnerTest gives a test its own folder and a Run() that turns
// arguments into a Result; Events() and OfKind() then turn the log into lists the checks can
// index. FixtureRunTest builds on it, pointing the game at a copied asset folder through the
// environment. Runs within one test share the same log path, so a log must be read before the next
// run starts. Headless runs are expected to count 60 frames to the second, which is what makes
// exact frame numbers checkable.
struct Result {
    int status = -1;
    std::string err;
};

// A file that cannot be opened reads as an empty string, not as an error, because the stream
// iterators are at their end from the start.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing log gives an empty vector, on which front() and back() are undefined, so check for
// emptiness before using them.
std::vector<json> Events(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The false turns parse exceptions off: a bad line comes back as a discarded value, which
        // fails the test below without ending it, and the remaining lines are still read.
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        out.push_back(j);
    }
    return out;
}

// Keeps the log's order, which lets tests index the result by time. An object without "ev" is
// passed over, but value() throws on an entry that is not a JSON object.
std::vector<json> OfKind(const std::vector<json>& events, const std::string& ev) {
    std::vector<json> out;
    for (const json& e : events)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

// The folder holds the logs, the inputs a test writes and the game's data directory, so a test
// starts with no saved state from another.
struct RunnerTest : ::testing::Test {
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test runs on one machine out of each other's folders.
        dir = fs::path(::testing::TempDir()) /
              ("noche_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // A process id can come round again, so a folder kept from an earlier failed run may have
        // this very name; its old log and data must not leak in.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The game inherits this process's environment. Setting the variable before each test also
        // undoes the value FixtureRunTest puts there for its own.
        setenv("NOCHE_ASSETS_DIR", NOCHE_ASSETS_DIR, 1);
    }
    void TearDown() override {
        // After a failure the folder stays, with the log and stderr still in it to look at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Both output files are overwritten by name on the next call, so the stderr text is copied
    // into the Result while it still belongs to this run.
    Result Run(std::vector<std::string> args) {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        Result r;
        r.status = noche::escenarios::EjecutarJuego(std::move(args), out, err);
        // -1 means the game never ran, as opposed to an exit status of its own. ADD_FAILURE is
        // used because the ASSERT macros return without a value and cannot stand in a function
        // that returns a Result.
        if (r.status == -1) {
            ADD_FAILURE() << "cannot start the game";
            return r;
        }
        r.err = Slurp(err);
        return r;
    }

    // to_string writes six decimals, so 0.1 reaches the game as "0.100000". Callers append further
    // flags after these.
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
    // Must come before front(), which is undefined on an empty vector; an ASSERT leaves the test
    // where an EXPECT would go on.
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front()["scene"], "Scene");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "quit");
    EXPECT_EQ(events.back()["reason"], "seconds");
    // Headless time advances by a fixed step, so the count is exact: 10 seconds at 60 frames each
    // is 600.
    EXPECT_EQ(events.back()["frames"], 600);
    // The language manager keeps the chosen language there.
    EXPECT_TRUE(fs::exists(dir / "data" / "i.dat"));
}

TEST_F(RunnerTest, AForeignOrBrokenLanguageFileDoesNotStopTheGame) {
    // The length is given because the text starts with a zero byte: built from the pointer alone,
    // the string would be empty and merely repeat the first case.
    const std::string nrbfStart("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00", 13);
    // The five sizes are 0, 2, 13, 4096 and 14 bytes, all different, so the size in the trace is
    // enough to tell which content failed.
    const std::string contents[] = {"", "es", nrbfStart, std::string(4096, '\xff'), "{\"lang\": \"es\"}"};
    for (const std::string& c : contents) {
        SCOPED_TRACE("i.dat of " + std::to_string(c.size()) + " bytes");
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the game starts. Truncating drops whatever the previous case left in the file.
        std::ofstream(dir / "data" / "i.dat", std::ios::binary | std::ios::trunc) << c;
        Result r = Run(House(1));
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

// A window on a display that does not hold frames to its refresh (SDL's offscreen one presents at once)
// is paced instead of spinning: at 60 a second, or at what --fps asks.
TEST_F(RunnerTest, AWindowThatOutrunsItsDisplayIsPaced) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied at once because the setenv below may invalidate the pointer; afterwards `before`
    // serves only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Case {
        std::vector<std::string> fps;
        // Without --fps the limit is 2 * 60 + 30 = 150 frames, with --fps 30 it is 2 * 30 + 5 =
        // 65. An unpaced loop would go far past either.
        int most;  // frames in 2 s: the pace, and the few it takes to tell the display does not hold them
    } cases[] = {{{}, 2 * 60 + 30}, {{"--fps", "30"}, 2 * 30 + 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps.empty() ? "no --fps" : "--fps 30");
        std::vector<std::string> args = {"--scene", "Menu", "--seconds", "2", "--events", (dir / "e.jsonl").string(),
                                         "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.fps.begin(), c.fps.end());
        Result r = Run(args);
        // Status 1 alone is not enough to skip, since other failures give it too; the message
        // singles out a machine where no window opens.
        if (r.status == 1 && r.err.find("cannot open the game's window") != std::string::npos)
            GTEST_SKIP() << "no window here: " << r.err;
        ASSERT_EQ(r.status, 0) << r.err;
        const auto events = Events(dir / "e.jsonl");
        ASSERT_FALSE(events.empty());
        // Proves the windowed path ran: a headless run would be paced differently and make the
        // frame limits meaningless.
        EXPECT_EQ(events.front()["headless"], false);
        EXPECT_EQ(events.back()["reason"], "seconds");
        const int frames = events.back()["frames"];
        EXPECT_LE(frames, c.most);
        // A loose floor, because this run goes by real time and a slow machine may draw few
        // frames; it still catches a loop that barely turns.
        EXPECT_GE(frames, 10);
        // The first presented frame says when the scene was first seen, counted from the process's start.
        int shown = 0;
        for (const auto& e : events)
            if (e["ev"] == "scene_shown") {
                ++shown;
                EXPECT_EQ(e["scene"], "Menu");
                EXPECT_EQ(e["frame"], 1);
                EXPECT_GT(e["since_start"].get<double>(), 0.0);
                EXPECT_LT(e["since_start"].get<double>(), 60.0);
            }
        // Without the count, a log with no scene_shown would pass, as the checks in the loop would
        // never run.
        EXPECT_EQ(shown, 1);
    }
    // A variable that was unset has to be unset again; setting it to the empty `saved` would leave
    // it defined.
    if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}

// The expected status tells two refusals apart: 2 for a bad flag, input file or log path, 1 for a
// scene that cannot be found.
TEST_F(RunnerTest, BadRequestsAreRefusedBeforeTheGameStarts) {
    std::ofstream(dir / "typo.json") << R"({"events": [{"t": 1, "key": "W", "dwon": true}]})";
    std::ofstream(dir / "broken.json") << R"({"events": [)";
    std::ofstream(dir / "set.json") << R"({"events": [{"t": 1, "cmd": "set", "object": "Dificultad", "value": [2]}]})";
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
        {{"--input", (dir / "set.json").string()}, 2, "set.json: events[0]: needs \"value\""},
        {{"--input", (dir / "missing.json").string()}, 2, "missing.json"},
        {{"--events", (dir / "no" / "dir" / "e.jsonl").string()}, 2, "event log"},
        {{"--scene", "NoSuchScene"}, 1, "NoSuchScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        // These go after the case's own flags, so "--seconds -2" is followed by a valid "--seconds
        // 1" and must still be refused. Should a bad request be accepted, the run ends after a
        // second.
        args.insert(args.end(), {"--headless", "--seconds", "1", "--data-dir", (dir / "data").string()});
        Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // Looks for a fragment, so the message may be reworded around it as long as it still names
        // the culprit.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(RunnerTest, ATimelineReportsAndQuits) {
    // The quit is listed first but due last, so the game must go by time and not by file order.
    // Entries with equal times must keep their order: the report has to see the teleport before
    // it.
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
    // An object that does not exist still gets its report, with found false, so both requests
    // count.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["found"], true);
    EXPECT_EQ(reports[0]["position"], json::array({1.0, 2.0, 3.0}));
    // 0.5 s at 60 frames a second is frame 30.
    EXPECT_EQ(reports[0]["frame"], 30);
    EXPECT_EQ(reports[1]["found"], false);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "quit");
    EXPECT_EQ(events.back()["reason"], "quit");
    // The quit at 1.0 s falls on frame 60, with one frame of slack; had it been missed, the 30
    // seconds asked for would give 1800.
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
        // Exactly one per run, which also shows that the log starts afresh for each of the three
        // cases.
        ASSERT_EQ(settings.size(), 1u);
        // Compares just the keys listed in the case, so the event may carry others. The code is
        // compared as text: a number 7391 would not match "7391".
        for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
            EXPECT_EQ(settings[0][it.key()], it.value()) << it.key();
    }
}

TEST_F(RunnerTest, HoldingWForTwoSecondsWalksTheKeyboardPlayerFifteenUnits) {
    std::vector<std::string> args = {"--headless", "--scene",
                                     "Prueba",     "--keyboard",
                                     "--seconds",  "3",
                                     "--input",    std::string(NOCHE_SCENARIO_FIXTURES) + "/hold_w.json",
                                     "--events",   (dir / "e.jsonl").string(),
                                     "--data-dir", (dir / "data").string()};
    Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto reports = OfKind(Events(dir / "e.jsonl"), "report");
    // The input file asks for one report before the walk and one after it.
    ASSERT_EQ(reports.size(), 2u);
    const double before = reports[0]["position"][2], after = reports[1]["position"][2];
    // 7.5 units a second for the two seconds W is held.
    EXPECT_NEAR(after - before, 15.0, 0.5);
    // Index 0 is x: the walk must go straight along z, without drifting sideways.
    EXPECT_NEAR(reports[1]["position"][0].get<double>(), reports[0]["position"][0].get<double>(), 0.05);
}

TEST_F(RunnerTest, APadWalksRunsAndLooksThroughTheKeysAndMouseTheKeyboardPlayerReads) {
    // Reports lie 0.1 s or more outside the pushes, so each difference covers one whole push:
    // forward from 0.5 to 1.5 s, back from 1.7 to 2.7 s, and the look from 3.0 to 3.5 s.
    std::ofstream(dir / "pad.json") << R"({"events": [
        {"t": 0.4, "cmd": "report", "object": "Jugador"},
        {"t": 0.5, "pad": "button", "button": "LeftShoulder", "down": true},
        {"t": 0.5, "pad": "axis", "axis": "LeftY", "value": 1},
        {"t": 1.5, "pad": "axis", "axis": "LeftY", "value": 0},
        {"t": 1.5, "pad": "button", "button": "LeftShoulder", "down": false},
        {"t": 1.6, "cmd": "report", "object": "Jugador"},
        {"t": 1.7, "pad": "axis", "axis": "LeftY", "value": -1},
        {"t": 2.7, "pad": "axis", "axis": "LeftY", "value": -0.1},
        {"t": 2.8, "cmd": "report", "object": "Jugador"},
        {"t": 3.0, "pad": "axis", "axis": "RightX", "value": 1},
        {"t": 3.5, "pad": "axis", "axis": "RightX", "value": 0},
        {"t": 3.6, "cmd": "report", "object": "Jugador"}]})";
    std::vector<std::string> args = {"--headless", "--scene",   "Prueba",
                                     "--keyboard", "--seconds", "3.7",
                                     "--input",    (dir / "pad.json").string(),
                                     "--events",   (dir / "e.jsonl").string(),
                                     "--data-dir", (dir / "data").string()};
    Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto reports = OfKind(Events(dir / "e.jsonl"), "report");
    ASSERT_EQ(reports.size(), 4u);
    auto z = [&](int i) { return reports[static_cast<std::size_t>(i)]["position"][2].get<double>(); };
    // With the shoulder held (left Shift) a full push runs at 11.5 units a second at once (a stick needs
    // no easing); pulled back it walks backwards at 7.5; a thumb resting in the dead zone stands still.
    EXPECT_NEAR(z(1) - z(0), 11.5, 0.3);
    EXPECT_NEAR(z(2) - z(1), -7.5, 0.3);
    // Half a second at full tilt: 900 px/s as the mouse, 0.1 a pixel, 2 degrees each: 90 degrees.
    const double yaw = reports[3]["rotation"][1].get<double>() - reports[2]["rotation"][1].get<double>();
    // Brings the turn into 0 to 360 in case the angle wrapped: from 300 to 30 the difference is
    // -270, and -270 + 360 gives the 90 expected.
    EXPECT_NEAR(std::fmod(yaw + 360.0, 360.0), 90.0, 2.0);
}

namespace {

// A small room of our own: a camera over a floor and a red box, and a radio that plays as it wakes. The
// shaders come from the game's assets.
struct FixtureRunTest : RunnerTest {
    void SetUp() override {
        // Has to come first: it creates `dir` and sets the variable that the last line here
        // replaces.
        RunnerTest::SetUp();
        assets = dir / "assets";
        // Working on a copy lets a test add files to its assets without touching the source
        // folder.
        fs::copy(fs::path(NOCHE_SCENARIO_FIXTURES) / "assets", assets, fs::copy_options::recursive);
        fs::copy(fs::path(NOCHE_ASSETS_DIR) / "shaders", assets / "shaders", fs::copy_options::recursive);
        setenv("NOCHE_ASSETS_DIR", assets.c_str(), 1);
    }
    // The panel test overwrites the scene at index 2 and the seconds at index 4, so new arguments
    // belong at the end.
    std::vector<std::string> Room(std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Scene",
                                         "--seconds",
                                         "1",
                                         "--events",
                                         (dir / "e.jsonl").string(),
                                         "--data-dir",
                                         (dir / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    fs::path assets;
};

}  // namespace

TEST_F(FixtureRunTest, AHeadlessScreenshotIsARealPictureAndOneThatCannotBeWrittenCostsALine) {
    std::string whyNot;
    if (!engine::GLRenderer::Create({.size = {64, 36}, .offscreen = true}, &whyNot))
        GTEST_SKIP() << "no offscreen GL context on this machine: " << whyNot;

    const fs::path shot = dir / "shot.png";
    Result r = Run(Room({"--screenshot", shot.string() + "@0.5"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto shots = OfKind(Events(dir / "e.jsonl"), "screenshot");
    ASSERT_EQ(shots.size(), 1u);
    // The logged path is without the "@0.5", which is only the moment to take the picture.
    EXPECT_EQ(shots[0]["path"], shot.string());
    EXPECT_EQ(shots[0]["frame"], 30);

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    // Each pixel becomes one 32-bit number, so whole colours can be sorted and compared. The 4
    // passed to stbi_load guarantees four bytes a pixel whatever the file holds.
    std::vector<std::uint32_t> rgba(
        reinterpret_cast<std::uint32_t*>(pixels),
        reinterpret_cast<std::uint32_t*>(pixels) + std::size_t(w) * std::size_t(h));
    // Copied before the pixels are freed. At 1280x720 the index is (360 * 1280 + 640) * 4 =
    // 1845760; the cast comes first so the product is worked out as size_t.
    const unsigned char centre[4] = {pixels[(std::size_t(h / 2) * w + w / 2) * 4],
                                     pixels[(std::size_t(h / 2) * w + w / 2) * 4 + 1],
                                     pixels[(std::size_t(h / 2) * w + w / 2) * 4 + 2], 0};
    stbi_image_free(pixels);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // unique drops only neighbouring duplicates, so without the sort it would count runs of colour
    // instead of colours.
    std::sort(rgba.begin(), rgba.end());
    EXPECT_GE(std::unique(rgba.begin(), rgba.end()) - rgba.begin(), 3) << "sky, floor and box at least";
    EXPECT_GT(centre[0], 2 * std::max(centre[1], centre[2])) << "the red box is in the middle of the picture";

    // No such folder: the run says so and plays to its end.
    Result bad = Run(Room({"--screenshot", (dir / "no" / "such" / "shot.png").string() + "@0.2"}));
    EXPECT_EQ(bad.status, 0) << bad.err;
    EXPECT_NE(bad.err.find("not written"), std::string::npos) << bad.err;
    const auto events = Events(dir / "e.jsonl");
    // No event may claim a picture that was not written; the log by now holds the second run
    // alone.
    EXPECT_TRUE(OfKind(events, "screenshot").empty());
    EXPECT_EQ(events.back()["reason"], "seconds");
}

TEST_F(FixtureRunTest, EverySoundStartedShowsInTheLogWithItsClipVolumeAndPlace) {
    Result r = Run(Room({}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto sounds = OfKind(Events(dir / "e.jsonl"), "sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "latido");
    EXPECT_EQ(sounds[0]["volume"], 0.5);
    EXPECT_EQ(sounds[0]["position"], json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(sounds[0]["spatial"], true);
}

TEST_F(FixtureRunTest, WithoutADisplayTheWindowedGameSaysSoAndStops) {
    struct Saved {
        const char* name;
        // Empty optional for a variable that was not set, which is different from one set to an
        // empty text.
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    struct Case {
        const char* what;
        const char* driver;  // SDL_VIDEODRIVER, or null for none
        const char* error;
    } cases[] = {
        // A driver that cannot start here stands for a machine with no display at all.
        {"no driver starts", "no-such-driver", "cannot open the game's window"},
        // Nothing asked for and no display: SDL's fallback to offscreen would run the game unseen.
        {"SDL falls back unasked", nullptr, "SDL fell back to its"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.driver)
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        // On a desktop these would let SDL open a real window, and the case would not fail as it
        // must.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // Otherwise a run that wrote no log would be judged by the previous case's.
        fs::remove(dir / "e.jsonl");
        // Written out in full because Room() would add --headless, and no window would be
        // attempted.
        Result r = Run({"--scene", "Scene", "--seconds", "1", "--events", (dir / "e.jsonl").string(),
                        "--data-dir", (dir / "data").string()});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        const auto events = Events(dir / "e.jsonl");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["reason"], "error");
        EXPECT_TRUE(OfKind(events, "sound").empty()) << "nothing of the scene ran";
    }
    for (const Saved& s : saved)
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
}

TEST_F(FixtureRunTest, APanelIsPlayedWithKeysAndPadAndSetChangesItsWidgets) {
    // The panel's Jugar plays "latido"; Volver, its back button, "cambio_de_hora".
    std::ofstream(dir / "panel.json") << R"({"events": [
        {"t": 0.1, "cmd": "set", "object": "Dificultad", "value": 3},
        {"t": 0.1, "cmd": "set", "object": "BloqueosAdicionales", "value": true},
        {"t": 0.1, "cmd": "set", "object": "Sensibilidad", "value": "alto"},
        {"t": 0.3, "key": "Tab", "down": true},   {"t": 0.35, "key": "Tab", "down": false},
        {"t": 0.4, "key": "Return", "down": true}, {"t": 0.45, "key": "Return", "down": false},
        {"t": 0.5, "key": "Escape", "down": true}, {"t": 0.55, "key": "Escape", "down": false},
        {"t": 0.6, "pad": "button", "button": "DPadDown", "down": true},
        {"t": 0.65, "pad": "button", "button": "DPadDown", "down": false},
        {"t": 0.7, "pad": "button", "button": "A", "down": true},
        {"t": 0.75, "pad": "button", "button": "A", "down": false},
        {"t": 0.8, "cmd": "report", "object": "Dropdown List"},
        {"t": 0.85, "pad": "button", "button": "B", "down": true},
        {"t": 0.9, "pad": "button", "button": "B", "down": false},
        {"t": 0.95, "pad": "button", "button": "Start", "down": true},
        {"t": 1.0, "cmd": "report", "object": "Dropdown List"}]})";
    // SetUp brings in only the shaders from the game's assets; this scene needs the fonts as well.
    fs::copy(fs::path(NOCHE_ASSETS_DIR) / "fonts", assets / "fonts", fs::copy_options::recursive);
    std::vector<std::string> args = Room({"--input", (dir / "panel.json").string()});
    args[2] = "Panel";
    // The last report is due at 1.0 s, the very end of Room()'s one second, so the run is made a
    // little longer.
    args[4] = "1.1";
    Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto events = Events(dir / "e.jsonl");

    const auto sets = OfKind(events, "set");
    // A refused value is logged as well, with changed false, so three commands give three events.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0]["widget"], "Dropdown");
    EXPECT_EQ(sets[0]["changed"], true);
    EXPECT_EQ(sets[1]["widget"], "Toggle");
    EXPECT_EQ(sets[1]["changed"], true);
    EXPECT_EQ(sets[2]["widget"], "Slider");
    EXPECT_EQ(sets[2]["changed"], false);  // a text is no slider's value
    EXPECT_NE(r.err.find("set \"Sensibilidad\": a slider needs a number"), std::string::npos) << r.err;

    // Tab shows the focus on Jugar, Return presses it; Escape backs; the d-pad goes down to the list and
    // A opens it; B then closes the open list rather than backing, and Start backs again.
    std::vector<std::string> clips;
    for (const json& s : OfKind(events, "sound")) clips.push_back(s["clip"]);
    // One sound each for Return, Escape and Start. Had B backed out instead of closing the list,
    // there would be a fourth.
    EXPECT_EQ(clips, (std::vector<std::string>{"latido", "cambio_de_hora", "cambio_de_hora"}));
    const auto reports = OfKind(events, "report");
    ASSERT_EQ(reports.size(), 2u);
    // The list exists at 0.8 s, after A opened it, and is gone by 1.0 s, after B.
    EXPECT_EQ(reports[0]["found"], true);
    EXPECT_EQ(reports[1]["found"], false);
}
