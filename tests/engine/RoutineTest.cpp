// Timed routines and delayed calls: when each wait resumes, stopping, switched-off owners, time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Registry.h"

using namespace engine;

namespace {

// Checks routines and delayed calls by stepping a world by hand and reading what was logged.
// Runner stamps each Update and each delayed call with the frame number, so a test can tell both
// the frame in which something ran and its order within that frame. Routines write to vectors or
// counters owned by the test body, through pointers. A test starts a routine, which runs at once
// to its first wait, then calls World::Step, and each step is one frame that may resume the waits
// that are due.
class Runner : public Behaviour {
    NOCHE_COMPONENT(Runner)
public:
    std::vector<std::string> log;
    int calls = 0;
    void mark() {
        log.push_back("call@" + std::to_string(world().time().frameCount()));
        ++calls;
    }
    void other() { log.push_back("other"); }
    void Update() override { log.push_back("update@" + std::to_string(world().time().frameCount())); }
};
// Only mark is registered under a name. Invoke, CancelInvoke and IsInvoking take member pointers
// here, which is why the tests can ask about other without registering it.
NOCHE_REGISTER(Runner, engine::Operation("mark", &Runner::mark))

struct RoutineTest : ::testing::Test {
    // gtest builds a new fixture for each test, so every world starts afresh and its first Step is
    // frame 1. The expected frame numbers rely on this.
    World world;
    Runner* r = nullptr;
    void SetUp() override { r = world.CreateGameObject("r")->AddComponent<Runner>(); }
    static constexpr float kDt = 1.0f / 60.0f;
};

// The parameters are copied into the coroutine's frame, but the pointers still refer to the
// caller's objects, so the vector must live as long as the routine may resume.
Routine Sequence(Runner* r, std::vector<std::string>* out) {
    out->push_back("start@" + std::to_string(r->world().time().frameCount()));
    co_await WaitForSeconds(0.5f);
    out->push_back("half@" + std::to_string(r->world().time().frameCount()));
    co_await NextFrame{};
    out->push_back("next@" + std::to_string(r->world().time().frameCount()));
    co_await WaitForFixedUpdate{};
    // Stamped with the count of physics steps, not of frames as in the other entries.
    out->push_back("fixed@" + std::to_string(r->world().time().fixedStepCount()));
    co_await WaitForEndOfFrame{};
    out->push_back("end@" + std::to_string(r->world().time().frameCount()));
}

Routine Child(std::vector<std::string>* out) {
    out->push_back("child-in");
    co_await NextFrame{};
    out->push_back("child-out");
}

Routine Parent(std::vector<std::string>* out) {
    out->push_back("parent-in");
    co_await Child(out);
    out->push_back("parent-out");
}

}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenEachWaitKindInTurn) {
    std::vector<std::string> out;
    world.Step(kDt);  // frame 1
    r->StartCoroutine(Sequence(r, &out));
    // No step has been made since the start, so the entry proves that StartCoroutine itself runs
    // the body up to the first wait.
    EXPECT_EQ(out, (std::vector<std::string>{"start@1"}));
    // Half a second after frame 1 (t = 1/60) is reached at frame 31 (t = 31/60 >= 0.5 + 1/60).
    for (int i = 0; i < 29; ++i) world.Step(kDt);
    // This is frame 30, t = 0.5, one frame short of the due time 0.5 + 1/60.
    EXPECT_EQ(out.size(), 1u);
    world.Step(kDt);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], "half@31");
    world.Step(kDt);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2], "next@32");
    // Frame 33 runs a physics step first (the fixed wait), then ends (the end-of-frame wait).
    world.Step(kDt);
    world.Step(kDt);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[4].substr(0, 4), "end@");
    EXPECT_LE(std::stoi(out[4].substr(4)), 34);
}

TEST_F(RoutineTest, FixedAndEndOfFrameWaitsResumeAtTheirPhase) {
    std::vector<std::string> out;
    auto routine = [](Runner* self, std::vector<std::string>* o) -> Routine {
        co_await WaitForFixedUpdate{};
        // Prints 1 only if the routine is resumed inside the physics step, not merely somewhere in
        // the same frame.
        o->push_back("fixed " + std::to_string(self->world().time().inFixedStep()));
        co_await WaitForEndOfFrame{};
        o->push_back("end " + std::to_string(self->world().time().frameCount()));
        // A second end-of-frame wait, begun while the first is being served, must hold until the
        // next frame, hence "end 1" and then "end 2".
        co_await WaitForEndOfFrame{};
        o->push_back("end " + std::to_string(self->world().time().frameCount()));
    };
    r->StartCoroutine(routine(r, &out));
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(out, (std::vector<std::string>{"fixed 1", "end 1", "end 2"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToTheEnd) {
    std::vector<std::string> out;
    r->StartCoroutine(Parent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent-in", "child-in"}));
    world.Step(kDt);
    // One step yields both lines: the parent goes on in the very frame its child ends, with no
    // extra frame for the return.
    EXPECT_EQ(out, (std::vector<std::string>{"parent-in", "child-in", "child-out", "parent-out"}));
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingByHandleAndSwitchingOffTheObjectEndRoutines) {
    std::vector<std::string> out;
    // The tag is taken by value so that each routine keeps its own copy in its frame, as the
    // string made for the call is gone before the first resume.
    auto loop = [](std::vector<std::string>* o, std::string tag) -> Routine {
        for (;;) {
            co_await NextFrame{};
            o->push_back(tag);
        }
    };
    Coroutine a = r->StartCoroutine(loop(&out, "a"));
    r->StartCoroutine(loop(&out, "b"));
    world.Step(kDt);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    r->StopCoroutine(a);
    // Asked before the next step: a stop by handle shows at once.
    EXPECT_FALSE(world.scheduler().IsRunning(a));
    world.Step(kDt);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "b"}));
    // Disabling the behaviour leaves its routines running; switching the object off stops them.
    r->setEnabled(false);
    world.Step(kDt);
    EXPECT_EQ(out.size(), 4u);
    r->gameObject().SetActive(false);
    // Switched on again with no step between, so the routine must have been ended by the switching
    // off itself. One merely paused would add a fifth entry below.
    r->gameObject().SetActive(true);
    world.Step(kDt);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    int after = 0;
    auto self = [](Runner* me, int* a) -> Routine {
        co_await NextFrame{};
        // Stops the routine while its own body is running. The body still goes on to the next
        // co_await, where it is suspended and never resumed, so the increment is not reached.
        me->StopAllCoroutines();
        co_await NextFrame{};
        ++*a;
    };
    r->StartCoroutine(self(r, &after));
    for (int i = 0; i < 3; ++i) world.Step(kDt);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

// A routine stopped and started again frame after frame (a chase renewed at each sighting) starts from
// the top each time with a wait of its own, and none of the stopped ones goes on.
TEST_F(RoutineTest, ARoutineRestartedEveryFrameStartsAfreshEachTime) {
    std::vector<std::string> out;
    bool open = false;
    // Even ones end on the next frame; odd ones wait for the gate.
    auto step = [](std::vector<std::string>* o, const bool* gate, int n) -> Routine {
        o->push_back("in" + std::to_string(n));
        // Even runs finish within the step that follows their start, so stopping them afterwards
        // deals with a handle whose routine is already over. Odd runs are still waiting when they
        // are stopped.
        if (n % 2)
            co_await WaitUntil([gate] { return *gate; });
        else
            co_await NextFrame{};
        o->push_back("out" + std::to_string(n));
    };
    for (int n = 0; n < 6; ++n) {
        Coroutine c = r->StartCoroutine(step(&out, &open, n));
        world.Step(kDt);
        // The last run, n = 5, is left waiting, so that opening the gate has one live routine to
        // release. Runs 1 and 3 waited on the same gate, and an "out1" or "out3" would show that a
        // stopped one had survived.
        if (n < 5) r->StopCoroutine(c);
    }
    open = true;
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(out, (std::vector<std::string>{"in0", "out0", "in1", "in2", "out2", "in3", "in4", "out4", "in5",
                                             "out5"}));
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesSecondsButNotFrames) {
    int seconds = 0, frames = 0, realtime = 0;
    auto s = [](int* n) -> Routine {
        co_await WaitForSeconds(0.1f);
        ++*n;
    };
    auto f = [](int* n) -> Routine {
        co_await NextFrame{};
        ++*n;
    };
    auto rt = [](int* n) -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        ++*n;
    };
    world.time().setTimeScale(0.0f);
    r->StartCoroutine(s(&seconds));
    r->StartCoroutine(f(&frames));
    r->StartCoroutine(rt(&realtime));
    // Thirty steps make half a second of real time, well past the 0.1 s realtime wait, while
    // scaled time stands still.
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(realtime, 1);
    world.time().setTimeScale(1.0f);
    // Six steps make 0.1 s, and the seventh leaves room for rounding. The frozen frames count
    // nothing towards the wait.
    for (int i = 0; i < 7; ++i) world.Step(kDt);
    EXPECT_EQ(seconds, 1);
}

TEST_F(RoutineTest, ExactSecondWaitsDoNotSlipAFrame) {
    // 240 float steps of 1/60 sum to a hair under 4; the wait must still end at frame 240.
    std::int64_t endedAt = -1;
    auto w = [](Runner* me, std::int64_t* at) -> Routine {
        co_await WaitForSeconds(4.0f);
        *at = me->world().time().frameCount();
    };
    r->StartCoroutine(w(r, &endedAt));
    // One step more than needed, so a wait that slipped would report 241 instead of leaving the -1
    // in place.
    for (int i = 0; i < 241; ++i) world.Step(kDt);
    EXPECT_EQ(endedAt, 240);
}

TEST_F(RoutineTest, DelayedCallsCancelAndRepeat) {
    world.Step(kDt);  // frame 1, t = 1/60
    r->Invoke(&Runner::mark, 0.5f);
    r->CancelInvoke(&Runner::mark);
    r->Invoke(&Runner::mark, 0.5f);  // cancel before a new one: only this one fires
    EXPECT_TRUE(r->IsInvoking(&Runner::mark));
    // Another operation of the class, or the same one of another object, is a call of its own.
    EXPECT_FALSE(r->IsInvoking(&Runner::other));
    r->CancelInvoke(&Runner::other);
    auto* r2 = world.CreateGameObject("r2")->AddComponent<Runner>();
    r2->Invoke(&Runner::mark, 0.1f);
    r2->CancelInvoke(&Runner::mark);
    EXPECT_TRUE(r->IsInvoking(&Runner::mark));
    // Goes on to frame 41, ten past the due frame 31, so a cancelled call that still fired would
    // raise the count above 1.
    for (int i = 0; i < 40; ++i) world.Step(kDt);
    EXPECT_EQ(r->calls, 1);
    // The call comes after Update in its frame.
    auto it = std::find(r->log.begin(), r->log.end(), "call@31");
    ASSERT_NE(it, r->log.end());
    EXPECT_EQ(*(it - 1), "update@31");
    r->InvokeRepeating(&Runner::mark, 0.0f, 0.1f);
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    // One call from before, plus about ten in one second at 0.1 s apart. The margin of 1 allows
    // for the immediate first call and for rounding at the last.
    EXPECT_NEAR(r->calls, 1 + 10, 1);
    // Without an argument it cancels whatever is pending on this object, here the repeating call,
    // which would not end by itself.
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(RoutineTest, UnknownOperationIsReportedNotCalled) {
    // Must exist before the call, since it is to catch the message the call logs.
    LogCapture capture;
    EXPECT_FALSE(r->CallOperation("no_such_thing"));
    EXPECT_EQ(r->calls, 0);
    EXPECT_TRUE(capture.Contains("no_such_thing"));
}

namespace {
class Switch : public Behaviour {
    NOCHE_COMPONENT(Switch)
public:
    bool on = false;
    void set(bool v) { on = v; }
};
// The string is the name CallOperation looks up, so it must match the one used in the test below.
NOCHE_REGISTER(Switch, engine::Operation("set", &Switch::set))
}  // namespace

TEST(OperationByName, ABoolOperationTakesANumber) {
    World world;
    auto* s = world.CreateGameObject("s")->AddComponent<Switch>();
    EXPECT_TRUE(s->CallOperation("set", 1));
    EXPECT_TRUE(s->on);
    s->CallOperation("set", 0.0f);
    EXPECT_FALSE(s->on);
    // Sets the switch once more, so that the false checked below comes from the call without an
    // argument and not from the 0.0f above.
    s->CallOperation("set", 2);
    s->CallOperation("set");  // no argument: false
    EXPECT_FALSE(s->on);
}
