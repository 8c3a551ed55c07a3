// What is fed to the input, recorded and played back from the recording, reaches a second input the
// same, frame by frame; every kind of timeline event reads back as it was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/InputRecorder.h"
#include "engine/app/InputScript.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;
using nlohmann::json;

namespace {

// The running test's name goes in front, so two tests that both ask for "first.json" in the shared
// temp directory do not overwrite each other. It needs a test to be running, since
// current_test_info() is null otherwise.
std::filesystem::path TempFile(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) / (std::string(info->name()) + "_" + name);
}

// What a frame of an input shows to the game.
json State(const Input& in) {
    json touches = json::array();
    // Each finger is flattened to plain numbers, with its phase as an int, so that two frames
    // compare as JSON values and a mismatch prints readably.
    for (const Touch& t : in.touches())
        touches.push_back(
            {t.fingerId, t.position.x, t.position.y, t.deltaPosition.x, static_cast<int>(t.phase)});
    return {{"keys", {in.GetKey("W"), in.GetKeyDown("E"), in.GetKeyUp("E")}},
            {"mouse", {in.mousePosition().x, in.mousePosition().y, in.mouseDelta().x, in.mouseDelta().y}},
            {"buttons", {in.GetMouseButton(0), in.GetMouseButtonDown(1)}},
            {"captured", in.mouseCaptured()},
            {"touches", touches},
            {"pad", {in.GetPadButton("A"), in.GetPadAxis("LeftX"), in.GetPadAxis("RightTrigger")}},
            {"text", in.typedText()},
            {"screen", {in.screenSize().x, in.screenSize().y}},
            {"axis", in.GetAxis("Horizontal")}};
}

// Used for both passes, so the replay is itself recorded by the same arrangement. The world is
// declared first and so destroyed last, after the three subsystems it was given pointers to; the
// destructor therefore takes them out, in the reverse of the order they went in, while all are
// still alive.
struct Recording {
    World world;
    InputScript script;
    InputRecorder recorder;
    Input input;
    explicit Recording(const std::filesystem::path& file) : recorder(file, 1.0f / 60.0f) {
        recorder.Attach(input);
        script.SetRecorder(&recorder);
        world.AddSubsystem(&script);
        world.AddSubsystem(&recorder);
        world.AddSubsystem(&input);
    }
    ~Recording() {
        world.RemoveSubsystem(&input);
        world.RemoveSubsystem(&recorder);
        world.RemoveSubsystem(&script);
        recorder.Detach(input);
    }
};

}  // namespace

// The first pass feeds the input by hand, notes what each frame shows and writes a file. The
// second feeds nothing itself: the script loaded from that file must bring about the same frames.
TEST(InputRecorderTest, WhatWasFedReplaysFrameByFrameAndRecordsAgainTheSame) {
    // Fed between frames, as a window does, and with frames of varying length.
    const std::vector<std::function<void(Input&)>> frames = {
        [](Input& in) {
            in.setScreenSize({1024, 600});
            in.SetMousePosition({300, 200});  // the first point: it moves from where the input had it
            in.SetKey("W", true);
        },
        [](Input& in) {
            in.MoveMouse({4, -3});
            in.SetMouseCaptured(true);
            in.SetKey("E", true);
            in.SetKey("E", false);  // a tap within one frame still gives a down and an up
            // A letter outside ASCII, to be carried whole through the file.
            in.FeedText("añ");
        },
        [](Input& in) {
            // Finger 2 with no others down: the recording must keep the finger's id, not its place
            // in the list.
            in.TouchDown(2, {500, 100});
            in.SetPadButton("A", true);
            in.SetPadAxis("LeftX", -0.75f);
            in.SetPadAxis("RightTrigger", 2.0f);  // taken as 1
            in.SetMouseButton(1, true);
        },
        [](Input& in) {
            // The finger came down at x 500, so this frame shows a deltaPosition.x of 20.5.
            // Fractions like .5 and .25 are exact in a float.
            in.TouchMove(2, {520.5f, 101.25f});
            in.PlaceMouse({10, 10});
            // A control character, which JSON can only hold escaped.
            in.FeedText("\b");
        },
        [](Input& in) {
            // The finger, the captured mouse, the pad and W are all let go here; the empty frame
            // after it shows the state once that frame's edges have passed.
            in.CancelTouches();
            in.SetMouseCaptured(false);
            in.ReleasePad();
            in.SetKey("W", false);
        },
        [](Input&) {},
    };
    // One length for each entry of `frames`, which the loop below uses to index both: add a frame
    // and a step together. Values such as 1/33 have no exact binary form, so the file must keep
    // enough digits to give back the same float.
    const float steps[] = {1.0f / 60, 1.0f / 33, 0.05f, 1.0f / 144, 0.02f, 1.0f / 60};
    const auto first = TempFile("first.json"), second = TempFile("second.json");
    std::vector<json> played;
    {
        // The scope ends this run before the replay is built, so only the file and the noted
        // states pass between them.
        Recording run(first);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i](run.input);
            run.world.Step(steps[i]);
            played.push_back(State(run.input));
        }
        // Must succeed before the next block, which loads this file.
        ASSERT_TRUE(run.recorder.Finish("seconds"));
    }
    {
        Recording replay(second);
        std::string error;
        ASSERT_TRUE(replay.script.Load(first, &error)) << error;
        // The last frame had no events but still counts as a step. This check also guards the
        // dereference of TakeStep() below.
        ASSERT_EQ(replay.script.steps().size(), frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            replay.world.Step(*replay.script.TakeStep());
            EXPECT_EQ(State(replay.input), played[i]) << "frame " << i + 1;
        }
        // With the recorded steps used up, TakeStep() comes back empty, which tells the caller to
        // stop.
        EXPECT_FALSE(replay.script.TakeStep());
        ASSERT_TRUE(replay.recorder.Finish("seconds"));
    }
    // State() looks at a handful of keys and axes; comparing the two files whole also catches an
    // event that was replayed differently but does not show there.
    std::ifstream a(first), b(second);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST(InputRecorderTest, EveryKindOfEventReadsBackAsItWasWritten) {
    // One or more samples of each kind, including fields left out (a mouse up with no button or
    // position), several events at the same time, and a number in exponent form.
    const char* document = R"({"events": [
        {"t": 0.1, "key": "Space", "down": true},
        {"t": 0.2, "mouse": "down", "button": 2, "x": 1.5, "y": 2.25},
        {"t": 0.2, "mouse": "up"},
        {"t": 0.3, "mouse": "move", "x": 3, "y": 4},
        {"t": 0.3, "mouse": "move", "dx": -0.5, "dy": 7},
        {"t": 0.3, "mouse": "place", "x": 0, "y": 719},
        {"t": 0.4, "mouse": "capture", "on": true},
        {"t": 0.5, "touch": "down", "finger": 99, "x": 1, "y": 2},
        {"t": 0.5, "touch": "up", "finger": 99},
        {"t": 0.5, "touch": "cancel"},
        {"t": 0.6, "tap": "Jugar"},
        {"t": 0.7, "pad": "button", "button": "DPadLeft", "down": false},
        {"t": 0.7, "pad": "axis", "axis": "LeftY", "value": -0.123},
        {"t": 0.8, "text": "ü\b"},
        {"t": 0.9, "screen": [800, 480.5]},
        {"t": 1.0, "cmd": "set", "object": "Lista", "value": "Dos"},
        {"t": 1.0, "cmd": "report", "object": "A/B"},
        {"t": 1.0, "cmd": "teleport", "object": "P", "position": [1, -2.5, 3e-3]},
        {"t": 1.0, "cmd": "look", "object": "P", "rotation": [0, 90, 0]},
        {"t": 1.1, "cmd": "quit"}]})";
    InputScript script, again;
    std::string error;
    ASSERT_TRUE(script.Parse(json::parse(document), "a", &error)) << error;
    json written = json::array();
    // Goes through text and back, as a file would, so digits lost in printing would show.
    for (const InputEvent& e : script.events()) written.push_back(json::parse(InputScript::ToJson(e).dump()));
    ASSERT_TRUE(again.Parse(json{{"events", written}}, "b", &error)) << error;
    // Compares the parsed events, not the JSON, because the same event can be written in more than
    // one way: 3e-3 or 0.003, a default given or left out.
    EXPECT_EQ(again.events(), script.events());
}

// A window closed ends the recording with a quit at its last frame, so the replay stops there; what was
// fed after that frame never reached the game and is left out.
TEST(InputRecorderTest, AClosedWindowEndsTheRecordingWithAQuitAtItsLastFrame) {
    const auto file = TempFile("closed.json");
    {
        Recording run(file);
        run.input.SetKey("W", true);
        run.world.Step(0.25f);
        run.world.Step(0.5f);
        // Fed after the last Step, so no frame took it: of the three things that happened, only
        // the press and the quit are expected below.
        run.input.SetKey("W", false);
        ASSERT_TRUE(run.recorder.Finish("window_closed"));
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(file, &error)) << error;
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].kind, InputEvent::Kind::Key);
    // The press is stamped with the end of the frame that took it, 0.25, and the quit with 0.25 +
    // 0.5 = 0.75. These are exact in binary, so plain equality is enough.
    EXPECT_EQ(script.events()[0].t, 0.25);
    EXPECT_EQ(script.events()[1].kind, InputEvent::Kind::Quit);
    EXPECT_EQ(script.events()[1].t, 0.75);
    EXPECT_EQ(script.steps(), (std::vector<float>{0.25f, 0.5f}));
}
