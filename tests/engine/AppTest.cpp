// The runner's pieces: command line, event log lines, input timelines, the desktop's input events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/app/EventLog.h"
#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using nlohmann::json;

namespace {

// Puts the running test's name in front, so tests that both ask for "events.jsonl" write to
// different files. Works only inside a running test, since gtest has no current test info to give
// outside one.
std::filesystem::path TempFile(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) / (std::string(info->name()) + "_" + name);
}

// Reads the file from its start on each call, so a test can look at a log that is still open. A
// line that is not complete JSON makes json::parse throw, which fails the test; a file that cannot
// be opened gives an empty list.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

}  // namespace

// ---- command line ---------------------------------------------------------------------------------------

TEST(CommandLineTest, GoodAndBadCommandLines) {
    // One command line per row. The flags --level and --gore are not the runner's own: the loop
    // below registers them, so the rows that use them also cover flags added by a game.
    struct Case {
        std::vector<std::string> args;
        const char* error;  // fragment of the reason, or null when the line is good
    } cases[] = {
        {{}, nullptr},
        {{"--headless", "--scene", "Scene", "--seconds", "10", "--fps", "30", "--seed", "42"}, nullptr},
        {{"--scene", "Scene", "--fps", "30"}, nullptr},  // a window takes a pace too
        {{"--seconds=2.5", "--fps=1000", "--seconds-left"}, "unknown flag '--seconds-left'"},
        {{"--seconds", "0"}, nullptr},
        {{"--level", "Dificil", "--gore"}, nullptr},
        {{"--screenshot", "out@night.png@2.5"}, nullptr},
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--seconds", "-1"}, "cannot be negative"},
        {{"--seconds", "ten"}, "expected a number"},
        {{"--seconds", "1e999"}, "expected a number"},
        {{"--fps", "0"}, "above 0"},
        {{"--fps", "1000.5"}, "above 0"},
        {{"--fps", "nan"}, "above 0"},
        {{"--fps", " 60"}, "above 0"},
        {{"--seed", "-3"}, "0 to 4294967295"},
        {{"--seed", "4294967296"}, "0 to 4294967295"},
        {{"--seed", "1.5"}, "0 to 4294967295"},
        {{"--screenshot", "shot.png"}, "FILE@SECONDS"},
        {{"--screenshot", "@3"}, "FILE@SECONDS"},
        {{"--screenshot", "a.png@-1"}, "not negative"},
        {{"--headless", "--headless"}, "given twice"},
        {{"--headless=yes"}, "takes no value"},
        {{"--level", "Imposible"}, "--level 'Imposible': not a level"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Brackets show where one argument ends and the next begins, so the leading blank in " 60"
        // can be seen in a failure message.
        for (const auto& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        // A new parser for each row: flags seen in one row must not count towards "given twice" in
        // the next.
        CommandLine cl;
        // The check returns an empty string to accept a value, or the reason to refuse it. Parse
        // puts the flag and the value in front of that reason: "Imposible" gives "--level
        // 'Imposible': not a level".
        cl.AddValue("--level", "NAME", "a game flag", [](std::string_view v) {
            return v == "Dificil" ? std::string() : std::string("not a level");
        });
        cl.AddSwitch("--gore", "a game switch");
        std::string error;
        const bool ok = cl.Parse(c.args, &error);
        if (c.error) {
            EXPECT_FALSE(ok);
            // Looks for a fragment, so the wording around it may change without breaking the row;
            // the full message is printed on failure.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_TRUE(ok) << error;
        }
    }
}

TEST(CommandLineTest, ValuesReachTheOptionsAndGameFlagsStayReadable) {
    CommandLine cl;
    cl.AddValue("--code", "TEXT", "");
    cl.AddSwitch("--extra-locks", "");
    const std::vector<std::string> args = {"--scene", "Scene", "--seed=7",      "--seconds",    "2.5",
                                           "--code",  "a=b",   "--extra-locks", "--screenshot", "a@b.png@3"};
    std::string error;
    ASSERT_TRUE(cl.Parse(args, &error)) << error;
    const RunOptions& o = cl.options();
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scene, "Scene");
    EXPECT_EQ(o.seed, 7u);
    // 2.5 has an exact binary form, so comparing doubles for equality is sound here.
    EXPECT_EQ(o.seconds, 2.5);
    // No --fps was given, so this is the default pace.
    EXPECT_EQ(o.fps, 60.0);
    ASSERT_TRUE(o.screenshot);
    EXPECT_EQ(o.screenshot->file, "a@b.png");
    EXPECT_EQ(o.screenshot->seconds, 3.0);
    EXPECT_EQ(cl.Value("--code"), "a=b");
    EXPECT_TRUE(cl.Has("--extra-locks"));
    // A flag that was not on the command line yields no value, which is different from an empty
    // one.
    EXPECT_FALSE(cl.Value("--data-dir"));
    // The help text must list flags registered by the game, even one registered with an empty
    // description.
    EXPECT_NE(cl.Usage().find("--extra-locks"), std::string::npos);
}

// ---- event log ------------------------------------------------------------------------------------------

TEST(EventLogTest, LineStartsWithTimeFrameAndNameThenTheFields) {
    struct Case {
        double t;
        // How the fields are merged depends on their kind: null adds nothing, an object adds its
        // members after the name, and a bare value such as 5 lands under "value". Members called
        // "t" or "ev" are dropped, so the caller's 9 and "fake" cannot replace the real time and
        // name.
        json fields;
        const char* line;
    } cases[] = {
        {12.3449, {{"scene", "Scene"}}, R"({"t":12.345,"frame":617,"ev":"x","scene":"Scene"})"},
        {0.0, json(), R"({"t":0.0,"frame":617,"ev":"x"})"},
        {1.0, {{"ev", "fake"}, {"t", 9}, {"n", 1}}, R"({"t":1.0,"frame":617,"ev":"x","n":1})"},
        {1.0, 5, R"({"t":1.0,"frame":617,"ev":"x","value":5})"},
        // Bytes that are not UTF-8 (a foreign file's name in a console line) must not stop the log.
        {1.0,
         {{"text", std::string("bad \xff byte")}},
         "{\"t\":1.0,\"frame\":617,\"ev\":\"x\",\"text\":\"bad \xEF\xBF\xBD byte\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Compares text rather than parsed JSON, because the order of t, frame and ev at the front
        // is part of the format and parsing would lose it. The time is rounded to milliseconds:
        // 12.3449 becomes 12.345.
        EXPECT_EQ(EventLog::FormatLine(c.t, 617, "x", c.fields), c.line);
    }
}

TEST(EventLogTest, EachLineIsOnDiskAtOnceAndNothingIsWrittenWhenClosed) {
    World world;
    const auto file = TempFile("events.jsonl");
    EventLog::Emit(world, "before");  // not open: ignored
    std::string error;
    ASSERT_TRUE(EventLog::Open(file, &error)) << error;
    // One step of half a second sets the time and frame that the next line must carry: t 0.5,
    // which is exact in binary, and frame 1.
    world.Step(0.5f);
    EventLog::Emit(world, "hour", {{"hora", 1}});
    auto lines = ReadLines(file);  // still open: flushed already
    // Exactly one line also shows that the "before" event was dropped rather than kept back until
    // the log opened.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["ev"], "hour");
    EXPECT_EQ(lines[0]["t"], 0.5);
    EXPECT_EQ(lines[0]["frame"], 1);
    EventLog::Close();
    // Emitting after Close must be harmless: the file still holds the single "hour" line.
    EventLog::Emit(world, "after");
    EXPECT_EQ(ReadLines(file).size(), 1u);

    // The test's name is joined to "no" with an underscore, so the parent directory does not exist
    // and Open has to fail. The text "no/such/dir" still appears in the path, which is what the
    // message is searched for.
    EXPECT_FALSE(EventLog::Open(TempFile("no/such/dir/events.jsonl"), &error));
    EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;
    // A failed Open must leave the log closed, so that later Emit calls are ignored.
    EXPECT_FALSE(EventLog::IsOpen());
}

// ---- input timeline -------------------------------------------------------------------------------------

TEST(InputScriptTest, BadTimelinesAreRefusedNamingTheEvent) {
    // One timeline per row, as JSON text. Refused rows mostly hold a single fault in an otherwise
    // good event, so the fragment found shows which check answered.
    struct Case {
        const char* document;
        const char* error;  // null: accepted
    } cases[] = {
        {R"({"events": []})", nullptr},
        {R"({"events": [{"t": 1, "key": "W", "down": true, "note": "walk"},
                        {"t": 0, "mouse": "move", "x": 1, "y": 2},
                        {"t": 0, "mouse": "down", "button": 1},
                        {"t": 0, "touch": "down", "finger": 2, "x": 1, "y": 2},
                        {"t": 0, "touch": "up", "finger": 2},
                        {"t": 0, "tap": "Jugar"},
                        {"t": 0, "cmd": "report", "object": "Jugador"},
                        {"t": 0, "cmd": "teleport", "object": "Jugador", "position": [1, 2, 3]},
                        {"t": 0, "cmd": "look", "object": "Jugador", "rotation": [0, 90, 0]},
                        {"t": 0, "pad": "button", "button": "A", "down": true},
                        {"t": 0, "pad": "axis", "axis": "LeftY", "value": -0.5},
                        {"t": 0, "pad": "axis", "axis": "RightTrigger", "value": 1},
                        {"t": 0, "cmd": "set", "object": "Dificultad", "value": 2},
                        {"t": 0, "cmd": "set", "object": "Sensibilidad", "value": 0.25},
                        {"t": 0, "cmd": "set", "object": "BloqueosAdicionales", "value": true},
                        {"t": 0, "cmd": "set", "object": "Codigo", "value": "abc"},
                        {"t": 0, "cmd": "quit"}]})",
         nullptr},
        {R"([1, 2])", "expected an object {\"events\""},
        {R"({"events": {}})", "\"events\" must be an array"},
        {R"({"events": [], "speed": 2})", "unknown field \"speed\""},
        {R"({"events": [{"t": 0, "cmd": "quit"}, 3]})", "events[1]: expected an object"},
        {R"({"events": [{"key": "W", "down": true}]})", "events[0]: needs \"t\""},
        {R"({"events": [{"t": "1", "cmd": "quit"}]})", "events[0]: \"t\" must be a number"},
        {R"({"events": [{"t": -1, "cmd": "quit"}]})", "events[0]: \"t\" cannot be negative"},
        {R"({"events": [{"t": 1}]})", "events[0]: unknown kind of event"},
        {R"({"events": [{"t": 1, "jump": true}]})", "events[0]: unknown kind of event"},
        {R"({"events": [{"t": 1, "key": "W", "tap": "X", "down": true}]})", "has both \"key\" and \"tap\""},
        {R"({"events": [{"t": 1, "key": "Q1", "down": true}]})", "unknown key \"Q1\""},
        {R"({"events": [{"t": 1, "key": 5, "down": true}]})", "expected a key name"},
        {R"({"events": [{"t": 1, "key": "W"}]})", "needs \"down\""},
        {R"({"events": [{"t": 1, "key": "W", "down": 1}]})", "needs \"down\""},
        {R"({"events": [{"t": 1, "key": "W", "down": true, "dwon": false}]})", "unknown field \"dwon\""},
        {R"({"events": [{"t": 1, "mouse": "click"}]})",
         "\"mouse\" must be one of \"down\", \"up\", \"move\""},
        {R"({"events": [{"t": 1, "mouse": "move", "dx": 1}]})", "needs both \"dx\" and \"dy\""},
        {R"({"events": [{"t": 1, "mouse": "move", "dx": 1, "dy": 2, "x": 3}]})", "unknown field \"x\""},
        {R"({"events": [{"t": 1, "mouse": "place"}]})", "needs \"x\" and \"y\""},
        {R"({"events": [{"t": 1, "mouse": "capture", "on": 1}]})", "needs \"on\": true or false"},
        {R"({"events": [{"t": 1, "touch": "cancel", "finger": 1}]})", "unknown field \"finger\""},
        {R"({"events": [{"t": 1, "touch": "place", "x": 1, "y": 1}]})", "\"touch\" must be one of"},
        {R"({"events": [{"t": 1, "text": ""}]})", "\"text\" must be a text of 1 to 256 bytes"},
        {R"({"events": [{"t": 1, "screen": [0, 720]}]})", "\"screen\" must be [width, height]"},
        {R"({"events": [{"t": 1, "screen": [1280]}]})", "\"screen\" must be [width, height]"},
        {R"({"steps": [0.01, -1], "events": []})", "steps[1]: must be a number of seconds from 0 to 1"},
        {R"({"steps": 0.01, "events": []})", "\"steps\" must be an array"},
        {R"({"events": [{"t": 1, "mouse": "move"}]})", "needs \"x\" and \"y\""},
        {R"({"events": [{"t": 1, "mouse": "down", "x": 3}]})", "needs both \"x\" and \"y\""},
        {R"({"events": [{"t": 1, "mouse": "down", "button": 3}]})", "\"button\" must be 0, 1 or 2"},
        {R"({"events": [{"t": 1, "touch": "move", "x": "1", "y": 2}]})", "must be numbers"},
        {R"({"events": [{"t": 1, "touch": "down", "finger": -1, "x": 1, "y": 2}]})", "\"finger\" must be"},
        {R"({"events": [{"t": 1, "touch": "down", "finger": 18446744073709551615, "x": 1, "y": 2}]})",
         "\"finger\" must be"},
        {R"({"events": [{"t": 1, "tap": ""}]})", "\"tap\" must be an object name"},
        {R"({"events": [{"t": 1, "cmd": "dance"}]})", "\"cmd\" must be one of"},
        {R"({"events": [{"t": 1, "cmd": "report"}]})", "needs \"object\""},
        {R"({"events": [{"t": 1, "cmd": "teleport", "object": "J"}]})", "needs \"position\""},
        {R"({"events": [{"t": 1, "cmd": "teleport", "object": "J", "position": [1, 2]}]})",
         "\"position\" must be an array of 3 numbers"},
        {R"({"events": [{"t": 1, "cmd": "look", "object": "J", "position": [1, 2, 3]}]})",
         "unknown field \"position\" for a look event"},
        {R"({"events": [{"t": 1, "cmd": "quit", "object": "J"}]})", "unknown field \"object\""},
        {R"({"events": [{"t": 1, "cmd": "set", "object": "D"}]})", "needs \"value\""},
        {R"({"events": [{"t": 1, "cmd": "set", "object": "D", "value": null}]})", "needs \"value\""},
        {R"({"events": [{"t": 1, "cmd": "set", "object": "D", "value": [1]}]})", "needs \"value\""},
        {R"({"events": [{"t": 1, "cmd": "set", "object": "D", "value": {"index": 1}}]})", "needs \"value\""},
        {R"({"events": [{"t": 1, "cmd": "set", "value": 1}]})", "needs \"object\""},
        {R"({"events": [{"t": 1, "cmd": "set", "object": "D", "value": 1, "index": 1}]})",
         "unknown field \"index\" for a set event"},
        {R"({"events": [{"t": 1, "pad": "stick"}]})", "\"pad\" must be \"button\" or \"axis\""},
        {R"({"events": [{"t": 1, "pad": "button", "button": "Z", "down": true}]})", "must be a pad button"},
        {R"({"events": [{"t": 1, "pad": "button", "button": "LeftStickUp", "down": true}]})",
         "must be a pad button"},
        {R"({"events": [{"t": 1, "pad": "button", "button": "A"}]})", "needs \"down\""},
        {R"({"events": [{"t": 1, "pad": "axis", "axis": "LeftZ", "value": 0}]})", "must be a pad axis"},
        {R"({"events": [{"t": 1, "pad": "axis", "axis": "LeftX", "value": 1.5}]})", "from -1 to 1"},
        {R"({"events": [{"t": 1, "pad": "axis", "axis": "LeftTrigger", "value": -0.5}]})", "from 0 to 1"},
        {R"({"events": [{"t": 1, "pad": "axis", "axis": "LeftX", "value": "0.5"}]})", "from -1 to 1"},
        {R"({"events": [{"t": 1, "pad": "axis", "axis": "LeftX", "value": 0, "down": true}]})",
         "unknown field \"down\" for a pad axis event"},
        // Beyond a float, or beyond the world: the player would land at NaN or out of Bullet's reach.
        {R"({"events": [{"t": 1, "cmd": "teleport", "object": "P", "position": [0, 1e39, 0]}]})",
         "\"position\" must hold numbers from -100000 to 100000"},
        {R"({"events": [{"t": 1, "cmd": "teleport", "object": "P", "position": [3e5, 0, 0]}]})",
         "\"position\" must hold numbers from -100000 to 100000"},
        {R"({"events": [{"t": 1, "cmd": "look", "object": "P", "rotation": [0, -1e39, 0]}]})",
         "\"rotation\" must hold numbers from -100000 to 100000"},
        {R"({"events": [{"t": 1, "cmd": "set", "object": "S", "value": 1e39}]})",
         "beyond what a float holds"},
        {R"({"events": [{"t": 1, "mouse": "move", "x": 1e39, "y": 0}]})", "must be numbers"},
        {R"({"events": [{"t": 1, "cmd": "teleport", "object": "P", "position": [0, 99999, 0]}]})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        InputScript script;
        std::string error;
        // The text is parsed to JSON before the script sees it, so each row has to be valid JSON
        // even when it is a bad timeline. A value such as 1e39 fits a double and gets through this
        // step; it is the script that must refuse it, as too large for a float.
        const bool ok = script.Parse(json::parse(c.document), "play.json", &error);
        if (c.error) {
            EXPECT_FALSE(ok);
            // rfind with position 0 is a "starts with" test: the reason must open with the source
            // name given to Parse.
            EXPECT_EQ(error.rfind("play.json: ", 0), 0u) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // A refusal keeps nothing, not even the good events before the bad one. In the row
            // with a quit followed by 3, events[0] is fine, yet the list must end up empty.
            EXPECT_TRUE(script.events().empty());
        } else {
            EXPECT_TRUE(ok) << error;
        }
    }
}

// Parse is given JSON that is already read, while Load also has to open and read the file, so
// failures of those two steps are covered here. Both must come back as false with a reason, not as
// an exception from the JSON library.
TEST(InputScriptTest, FilesThatAreNotTimelinesGiveAReason) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load(TempFile("missing.json"), &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

    // One file is reused for the three texts; opening it for writing empties it each time.
    const auto file = TempFile("truncated.json");
    // Cut short, and numbers beyond a double (the library's out_of_range rather than a parse error).
    for (const char* text : {R"({"events": [{"t": 1, "cmd": )", R"({"events": [{"t": 1e309, "cmd": "quit"}]})",
                             R"({"events": [{"t": 1, "note": -1e309}]})"}) {
        SCOPED_TRACE(text);
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before Load reads it.
        std::ofstream(file) << text;
        // Without this, the message left by the previous text could satisfy the check below.
        error.clear();
        EXPECT_FALSE(script.Load(file, &error));
        EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    }
}

namespace {

// A click target that counts. A timeline's "tap" has to arrive through the same pointer interface
// as a real press on a button.
class Boton : public Behaviour, public PointerHandler {
  public:
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// Runs a timeline through a real world: Play loads the events, Frame steps the world, and the
// tests then read the input, the objects or the log. The script is added ahead of the input, and
// the tests expect an event to show in the input in the very frame that plays it.
struct TimelineTest : ::testing::Test {
    void SetUp() override {
        world.AddSubsystem(&script);
        world.AddSubsystem(&input);
    }
    // The event log is shared by the whole program, so it is closed here even if a test stopped
    // early. The subsystems are taken out while they are still alive: members are destroyed in
    // reverse order, so input and script go before world does.
    void TearDown() override {
        EventLog::Close();
        world.RemoveSubsystem(&input);
        world.RemoveSubsystem(&script);
    }
    // Replaces the need for a file. A fatal failure in here ends only this helper, so the calling
    // test carries on with whatever the script holds.
    void Play(const char* events) {
        std::string error;
        ASSERT_TRUE(script.Parse(json::parse(events), "test", &error)) << error;
    }
    // A fixed step, so frame n stands at about n/60 seconds and the tests can work out which frame
    // reaches a given time.
    void Frame() { world.Step(1.0f / 60.0f); }

    World world;
    InputScript script;
    Input input;
};

}  // namespace

TEST_F(TimelineTest, EventsApplyAtTheFirstFrameReachingTheirTimeInFileOrderForEqualTimes) {
    // Unsorted on purpose; the two events at 0.5 must keep their order (down, then up).
    Play(R"({"events": [{"t": 1.0, "key": "W", "down": true},
                        {"t": 0.5, "key": "Space", "down": true},
                        {"t": 0.5, "key": "Space", "down": false}]})");
    // -1 stands for "not seen", so an event that never arrives cannot be mistaken for a frame
    // number.
    std::int64_t spaceDown = -1, spaceUp = -1, wDown = -1;
    // 70 frames are about 1.17 seconds, enough to pass the last event at 1.0 with some to spare.
    for (int i = 0; i < 70; ++i) {
        Frame();
        if (input.GetKeyDown("Space")) spaceDown = world.time().frameCount();
        if (input.GetKeyUp("Space")) spaceUp = world.time().frameCount();
        if (input.GetKeyDown("W")) wDown = world.time().frameCount();
    }
    EXPECT_EQ(spaceDown, 30);
    // Both Space events fall due on frame 30, but the release shows one frame later. If press and
    // release landed in the same frame, the game could miss the press when it polls.
    EXPECT_EQ(spaceUp, 31);
    EXPECT_EQ(wDown, 60);  // 60 steps of 1/60 add up to a hair under 1.0 in float
    EXPECT_TRUE(script.finished());
}

TEST_F(TimelineTest, TouchesAndMouseReachTheInputTheSameFrame) {
    Play(R"({"events": [{"t": 0, "touch": "down", "finger": 1, "x": 100, "y": 50},
                        {"t": 0, "mouse": "down", "button": 1, "x": 7, "y": 8},
                        {"t": 0.05, "touch": "up", "finger": 1}]})");
    // The first step brings the time to 1/60, which is past 0, so the events at 0 play on frame 1.
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.mousePosition(), glm::vec2(7, 8));
    Frame();
    Frame();  // frame 3 reaches 0.05
    // A finger that has lifted is still listed for one frame, with the phase Ended, so that the
    // game can see it go.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 50));  // an up without a point lifts where it was
}

// The first point of a timeline is where the pointer is found; looking around starts from there.
TEST_F(TimelineTest, TheFirstMousePointPlacesThePointerWithoutAMove) {
    Play(R"({"events": [{"t": 0, "mouse": "move", "x": 640, "y": 360},
                        {"t": 0.02, "mouse": "move", "x": 650, "y": 340},
                        {"t": 0.04, "mouse": "down", "x": 650, "y": 340}]})");
    // The steps fall at about 0.017, 0.033, 0.05 and 0.067 seconds, so the events at 0, 0.02 and
    // 0.04 play on frames 1, 2 and 3.
    Frame();
    EXPECT_EQ(input.mousePosition(), glm::vec2(640, 360));
    // Going from no position to (640, 360) must not count as movement, or the view would swing on
    // the first frame.
    EXPECT_EQ(input.mouseDelta(), glm::vec2(0, 0));
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
    Frame();
    // The difference between the two points: 650 - 640 = 10 and 340 - 360 = -20.
    EXPECT_EQ(input.mouseDelta(), glm::vec2(10, -20));
    Frame();
    Frame();
    // The press arrived on frame 3 and this is frame 4, so the test asks whether the button is
    // held, not whether it went down just now.
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mouseDelta(), glm::vec2(0, 0)) << "a press where the pointer is moves nothing";
}

TEST_F(TimelineTest, TapsAndCommandsActOnObjectsByNameAndShowInTheLog) {
    GameObject* jugar = world.CreateGameObject("Jugar");
    auto* boton = jugar->AddComponent<Boton>();
    GameObject* jugador = world.CreateGameObject("Jugador");
    GameObject* oculto = world.CreateGameObject("Oculto");
    // An inactive object separates two rules: a tap must skip it with a message, while a report
    // must still find it and say that it is not active.
    oculto->SetActive(false);
    const auto file = TempFile("events.jsonl");
    ASSERT_TRUE(EventLog::Open(file));
    Play(R"({"events": [{"t": 0, "tap": "Jugar"},
                        {"t": 0, "tap": "Oculto"},
                        {"t": 0, "cmd": "teleport", "object": "Jugador", "position": [1, 2.5, -3]},
                        {"t": 0, "cmd": "look", "object": "Jugador", "rotation": [0, 90, 0]},
                        {"t": 0, "cmd": "report", "object": "Jugador"},
                        {"t": 0, "cmd": "report", "object": "Oculto"},
                        {"t": 0, "cmd": "report", "object": "Nadie"},
                        {"t": 0, "cmd": "quit"}]})");
    // Must exist before the frame runs, since the message about "Oculto" is written while the
    // events play.
    LogCapture log;
    // The whole list is due at 0 and plays in this one frame in file order. The report on
    // "Jugador" therefore sees the position and rotation set by the two events before it.
    Frame();
    EXPECT_EQ(boton->clicks, 1);
    EXPECT_TRUE(log.Contains("tap on \"Oculto\": no active object"));
    EXPECT_TRUE(world.quitRequested());
    // The angle is worked out again from the stored rotation, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(jugador->transform().eulerAngles().y, 90.0f, 1e-3f);

    std::vector<json> reports;
    // Other events may write lines to the same log, so only the reports are picked out, in the
    // order they were made.
    for (const json& line : ReadLines(file))
        if (line["ev"] == "report") reports.push_back(line);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]["found"], true);
    EXPECT_EQ(reports[0]["active"], true);
    EXPECT_EQ(reports[0]["position"], json::array({1.0, 2.5, -3.0}));
    EXPECT_EQ(reports[0]["rotation"][1], 90.0);
    EXPECT_EQ(reports[1]["active"], false);
    // A name that matches no object still produces a line, with found false, so whoever reads the
    // log can tell a missing object from a report that never ran.
    EXPECT_EQ(reports[2]["object"], "Nadie");
    EXPECT_EQ(reports[2]["found"], false);
}

namespace {

// Gives each widget an object of its own, because a "set" event finds its target by the object's
// name.
template <class T>
T* WidgetNamed(World& world, const char* name) {
    return world.CreateGameObject(name)->AddComponent<T>();
}

}  // namespace

TEST_F(TimelineTest, SetChangesEachKindOfWidgetAsAFingerWouldFiringItsChangeEvents) {
    auto* lista = WidgetNamed<Dropdown>(world, "Lista");
    // Three entries make 0 to 2 the valid numbers. An entry can also be chosen by its text:
    // "Dificil" selects number 1.
    lista->options = {"Extrema", "Dificil", "Normal"};
    auto* interruptor = WidgetNamed<Toggle>(world, "Interruptor");
    interruptor->isOn = false;
    auto* barra = WidgetNamed<Slider>(world, "Barra");
    // Lower than the 12.5 asked for below, so the slider has to stop at 10.
    barra->maxValue = 10.0f;
    auto* campo = WidgetNamed<InputField>(world, "Campo");
    // Together with the line break in "abc\ndefg" this tests two rules at once: the break is
    // dropped, then the text is cut at four characters, leaving "abcd".
    campo->characterLimit = 4;
    auto* apagado = WidgetNamed<Toggle>(world, "Apagado");
    apagado->interactable = false;
    world.CreateGameObject("Nada");
    // The listeners share one list, so it records the order of the calls as well as their values.
    // A refused or unchanged value shows up as a missing entry.
    std::vector<std::string> fired;
    lista->onValueChanged.AddListener([&](int v) { fired.push_back("lista " + std::to_string(v)); });
    interruptor->onValueChanged.AddListener([&](bool v) { fired.push_back(v ? "on" : "off"); });
    barra->onValueChanged.AddListener([&](float v) { fired.push_back("barra " + std::to_string(int(v))); });
    campo->onValueChanged.AddListener([&](const std::string& v) { fired.push_back("campo " + v); });
    campo->onEndEdit.AddListener([&](const std::string& v) { fired.push_back("fin " + v); });
    // Should never be called: the toggle is not interactable, so its entry must be absent from the
    // list.
    apagado->onValueChanged.AddListener([&](bool) { fired.push_back("apagado"); });

    const auto file = TempFile("events.jsonl");
    ASSERT_TRUE(EventLog::Open(file));
    Play(R"({"events": [{"t": 0, "cmd": "set", "object": "Lista", "value": 2},
                        {"t": 0, "cmd": "set", "object": "Lista", "value": 2},
                        {"t": 0, "cmd": "set", "object": "Lista", "value": "Dificil"},
                        {"t": 0, "cmd": "set", "object": "Lista", "value": 3},
                        {"t": 0, "cmd": "set", "object": "Interruptor", "value": true},
                        {"t": 0, "cmd": "set", "object": "Interruptor", "value": 1},
                        {"t": 0, "cmd": "set", "object": "Barra", "value": 12.5},
                        {"t": 0, "cmd": "set", "object": "Campo", "value": "abc\ndefg"},
                        {"t": 0, "cmd": "set", "object": "Apagado", "value": true},
                        {"t": 0, "cmd": "set", "object": "Nada", "value": true},
                        {"t": 0, "cmd": "set", "object": "Nadie", "value": true}]})");
    LogCapture log;
    Frame();
    // The same value twice changes nothing the second time, as a finger picking it again would not;
    // a slider stops at its end; a text field takes what fits and finishes the editing.
    EXPECT_EQ(fired, (std::vector<std::string>{"lista 2", "lista 1", "on", "barra 10", "campo abcd", "fin abcd"}));
    // The last accepted choice was "Dificil", number 1. The request for entry 3 after it was out
    // of range and must leave that in place.
    EXPECT_EQ(lista->value, 1);
    EXPECT_TRUE(log.Contains("set \"Lista\": needs an entry number from 0 to 2"));
    EXPECT_TRUE(log.Contains("set \"Interruptor\": a toggle needs true or false"));
    EXPECT_TRUE(log.Contains("set \"Apagado\": the toggle is not interactable"));
    EXPECT_TRUE(log.Contains("set \"Nada\": no list, toggle, slider or text field there"));

    std::vector<json> sets;
    for (const json& line : ReadLines(file))
        if (line["ev"] == "set") sets.push_back(line);
    // One line for each of the eleven events, including those that were refused or changed
    // nothing.
    ASSERT_EQ(sets.size(), 11u);
    // Ten rows, in the order of the first ten events. The eleventh names an object that does not
    // exist, so it is checked separately at the end.
    const struct {
        const char* widget;  // null: none there
        bool changed;
    } want[] = {{"Dropdown", true},    {"Dropdown", false}, {"Dropdown", true}, {"Dropdown", false},
                {"Toggle", true},      {"Toggle", false},   {"Slider", true},   {"InputField", true},
                {"Toggle", false},     {nullptr, false}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(sets[i].dump());
        EXPECT_EQ(sets[i]["found"], true);
        // An object without a widget is logged with a JSON null here, which is what json() builds.
        EXPECT_EQ(sets[i]["widget"], want[i].widget ? json(want[i].widget) : json());
        EXPECT_EQ(sets[i]["changed"], want[i].changed);
    }
    // Index 6 is the slider, after four lines for the list and two for the toggle. The log keeps
    // the value that was asked for, 12.5, although the slider itself stopped at 10.
    EXPECT_EQ(sets[6]["value"], 12.5);
    EXPECT_EQ(sets[10]["object"], "Nadie");
    EXPECT_EQ(sets[10]["found"], false);
}

TEST_F(TimelineTest, PadEventsReachTheInput) {
    Play(R"({"events": [{"t": 0, "pad": "button", "button": "Start", "down": true},
                        {"t": 0, "pad": "axis", "axis": "RightX", "value": -0.75}]})");
    Frame();
    EXPECT_TRUE(input.GetPadButtonDown("Start"));
    EXPECT_FLOAT_EQ(input.GetPadAxis("RightX"), -0.75f);
}

// ---- the desktop's events --------------------------------------------------------------------------------

namespace {

// SDL events made by hand: the backend only reads them, so no display is needed.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    // Sets the scancode, which is the key's physical place on the keyboard, because that is what
    // the backend looks names up by.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The last argument is the id of the mouse. SDL uses the special id SDL_TOUCH_MOUSEID for mouse
// events it makes up from touches.
SDL_Event Button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// Position and movement are separate arguments, because while the mouse is captured the movement
// counts even if the position does not agree with it.
SDL_Event Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}
// x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Feeds hand-made SDL events to the backend and reads the result from Input. The window size is
// set first because flipping y and turning touch fractions into pixels both depend on it.
struct SdlInputTest : ::testing::Test {
    void SetUp() override { sdl.SetWindowSize({1280, 720}); }
    // One call stands for one frame: the events are handed over in order, then EarlyUpdate makes
    // them visible. Events that must be seen in different frames need separate calls.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) sdl.Handle(e);
        input.EarlyUpdate(world);
    }
    // Finds a touch by its number rather than its place in the list; null means no such finger.
    // Call it again after each Feed, since the touches change from frame to frame.
    const Touch* TouchOf(int id) const {
        for (const Touch& t : input.touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    World world;
    Input input;
    // Built on input, so input has to be declared before it.
    SdlInput sdl{input};
};

}  // namespace

TEST(SdlInputKeys, EveryKeyOfTheGameHasItsNameAndNoOtherKeyDoes) {
    int named = 0;
    // Walks the whole range of SDL scancodes. An empty name marks a key the game does not use, and
    // a name given must be one that Input knows, or the key could never be asked for.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::string_view name = SdlInput::KeyName(code);
        if (name.empty()) continue;
        EXPECT_TRUE(Input::IsKeyName(name)) << name;
        ++named;
    }
    EXPECT_EQ(SdlInput::KeyName(SDL_SCANCODE_0), "0");  // SDL puts 0 after 9
    EXPECT_EQ(SdlInput::KeyName(SDL_SCANCODE_1), "1");
    EXPECT_EQ(SdlInput::KeyName(SDL_SCANCODE_W), "W");
    EXPECT_EQ(named, 47 + 1);  // every key name, and the keypad's Enter as Return
}

TEST_F(SdlInputTest, KeysIgnoreRepeatsAndF1OrEscapeSwitchTheMouseCapture) {
    Feed({Key(SDL_SCANCODE_W, true), Key(SDL_SCANCODE_W, true, true), Key(SDL_SCANCODE_F1, true)});
    EXPECT_TRUE(input.GetKeyDown("W"));
    EXPECT_TRUE(sdl.captured());
    EXPECT_TRUE(input.mouseCaptured()) << "the game can tell a captured mouse";
    EXPECT_TRUE(sdl.captureChanged());
    // Reading the flag clears it, so a second call without a new switch returns false.
    EXPECT_FALSE(sdl.captureChanged());  // told once
    Feed({Key(SDL_SCANCODE_W, false), Key(SDL_SCANCODE_ESCAPE, true)});
    // Had the repeat been queued as another press, this release would not be what the second frame
    // shows.
    EXPECT_TRUE(input.GetKeyUp("W"));         // the repeat did not queue a second press
    EXPECT_TRUE(input.GetKeyDown("Escape"));  // the game still sees it
    EXPECT_FALSE(sdl.captured());
    EXPECT_FALSE(input.mouseCaptured());
}

TEST_F(SdlInputTest, TheMousePlaysFingerZeroOnlyWhileNoRealFingerIsDown) {
    // Window y runs downwards from the top; ours upwards from the bottom row.
    Feed({Button(true, 100, 20)});
    ASSERT_NE(TouchOf(0), nullptr);
    // The y axis is turned over from the bottom row, which is 719 in a window 720 high: 719 - 20 =
    // 699.
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(100, 699));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // A real finger while the mouse holds 0 takes the next number; normalised points become pixels.
    Feed({Motion(110, 30, 10, 10), Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f)});
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(110, 689));
    // The vertical movement changes sign along with the axis, so 10 pixels down becomes -10.
    EXPECT_EQ(input.mouseDelta(), glm::vec2(10, -10));
    ASSERT_NE(TouchOf(1), nullptr);
    // SDL's id 77 becomes finger 1, since the mouse holds 0. The point is 0.25 * 1280 = 320 across
    // and (1 - 0.25) * 720 = 540 up; fractions are scaled by the full height, not by 719 as mouse
    // pixels are.
    EXPECT_EQ(TouchOf(1)->position, glm::vec2(320, 540));
    Feed({Button(false, 110, 30)});
    // Releasing the mouse ends finger 0 only, whatever real fingers are still down.
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    // With a real finger down, a click is only a click.
    Feed({Button(true, 5, 5)});
    // Finger 77 is still down as number 1, so the new press makes no finger 0, though the mouse
    // button itself is held.
    EXPECT_EQ(TouchOf(0), nullptr);
    EXPECT_TRUE(input.GetMouseButton(0));
    // A finger lifted frees its number for the next.
    Feed({Button(false, 5, 5), Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)});
    // A separate call, so finger 77 has gone by the time 78 arrives; 78 then takes the lowest free
    // number, 0.
    Feed({Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f)});
    ASSERT_NE(TouchOf(0), nullptr);
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(640, 360));
}

TEST_F(SdlInputTest, TouchCopiesOfTheMouseAndCapturedClicksMakeNoFinger) {
    Feed({Button(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Motion(20, 20, 10, 10, SDL_TOUCH_MOUSEID)});
    // SDL sends a touch a second time as a mouse event. Taking both would make one touch count as
    // a finger and a click, so the copy is ignored entirely: no finger, no button, no movement.
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mouseDelta(), glm::vec2(0));

    // F1 comes first, so the click arrives with the mouse already captured and makes no finger.
    Feed({Key(SDL_SCANCODE_F1, true), Button(true, 10, 10), Motion(640, 360, -4, 3)});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.GetMouseButton(0));  // still Fire1
    // Follows the reported movement of (-4, 3) with y turned over. The jump in position from (10,
    // 10) to (640, 360) plays no part.
    EXPECT_EQ(input.mouseDelta(), glm::vec2(-4, -3));
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfFingersButtonsAndTheCapture) {
    Feed({Button(true, 10, 10), Button(true, 10, 10, SDL_BUTTON_RIGHT), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          Key(SDL_SCANCODE_F1, true)});
    // Comes between two frames, like a window event, so the input has to be updated once more
    // before the releases can be seen.
    sdl.LoseFocus();
    input.EarlyUpdate(world);
    EXPECT_FALSE(sdl.captured());
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // SDL's right button is number 1 for the game.
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    // Fingers cut off this way end as Canceled rather than Ended, so the game can tell them from a
    // finger that was really lifted.
    for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    // The finger SDL still reports afterwards is unknown: it neither moves nor lifts anything.
    Feed({Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f)});
    Feed({Finger(SDL_FINGERUP, 5, 0.1f, 0.1f)});
    EXPECT_EQ(input.touchCount(), 0);
}

namespace {

// SDL stores the button in a single byte, hence the cast.
SDL_Event PadButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}
// The value has SDL's full range, -32768 to 32767. It is not symmetrical, so the two ends differ
// by one in size.
SDL_Event PadAxis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST_F(SdlInputTest, GameControllerButtonsAndAxesAndTypedTextReachTheInput) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array, so the copy is bounded by its size. The "ñ" takes more
    // than one byte in UTF-8, which shows that typed text is passed on whole.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ñu");
    Feed({PadButton(SDL_CONTROLLER_BUTTON_A, true), PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
          PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), text,
          Key(SDL_SCANCODE_BACKSPACE, true), Key(SDL_SCANCODE_BACKSPACE, true, true)});
    EXPECT_TRUE(input.GetPadButtonDown("A"));
    EXPECT_TRUE(input.GetPadButton("DPadLeft"));
    EXPECT_FLOAT_EQ(input.GetPadAxis("LeftY"), 1.0f);  // pushed forward: SDL's -y is our up
    // A stick pushed far enough also reads as a button, and so does a trigger on the next line.
    // These names come from the axes here; a timeline's "button" event refuses "LeftStickUp".
    EXPECT_TRUE(input.GetPadButton("LeftStickUp"));
    EXPECT_TRUE(input.GetPadButton("RightTrigger"));
    EXPECT_EQ(input.typedText(), "ñu\b\b");  // a held backspace goes on deleting
    Feed({PadButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_TRUE(input.GetPadButtonUp("A"));
    // Typed text lasts for one frame, so a frame without typing reads as empty.
    EXPECT_EQ(input.typedText(), "");
}
