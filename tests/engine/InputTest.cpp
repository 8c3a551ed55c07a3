// Keys, buttons, mouse and fingers as behaviours see them frame by frame.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"

using namespace engine;

namespace {

// Registering the input makes each world step advance it too, so tests feed, call Frame(), then
// read. TearDown takes it out because `input`, declared after `world`, is destroyed first and the
// world would be left pointing at it.
struct InputTest : ::testing::Test {
    void SetUp() override { world.AddSubsystem(&input); }
    void TearDown() override { world.RemoveSubsystem(&input); }
    // The axis tests count on this length: an expected 3.0f / 60.0f is one such frame at 3 per
    // second.
    void Frame() { world.Step(1.0f / 60.0f); }

    World world;
    Input input;
};

// What the three key queries said in one frame. A down frame also reads as held, an up frame does
// not.
struct KeyFrame {
    bool held, down, up;
};

}  // namespace

TEST_F(InputTest, KeyEdgesLastOneFrameAndAQuickTapStillGivesADownFrame) {
    // One press held over two frames, then a press and release fed inside a single frame.
    input.SetKey("W", true);
    Frame();
    // Has to be copied before the next Frame(), which replaces the edges.
    const KeyFrame f1{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")};
    Frame();
    const KeyFrame f2{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")};
    input.SetKey("W", false);
    Frame();
    const KeyFrame f3{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")};
    Frame();
    const KeyFrame f4{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")};
    // The release waits a frame: f5 shows held and down, f6 shows up, f7 nothing. Applied
    // together, the two would cancel and the game would miss the tap.
    input.SetKey("W", true);
    input.SetKey("W", false);
    Frame();
    const KeyFrame f5{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")};
    Frame();
    const KeyFrame f6{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")};
    Frame();
    const KeyFrame f7{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")};

    const KeyFrame got[] = {f1, f2, f3, f4, f5, f6, f7};
    const KeyFrame want[] = {{true, true, false},   {true, false, false}, {false, false, true},
                             {false, false, false}, {true, true, false},  {false, false, true},
                             {false, false, false}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(got[i].held, want[i].held);
        EXPECT_EQ(got[i].down, want[i].down);
        EXPECT_EQ(got[i].up, want[i].up);
    }
}

// What is fed waits for the next step, so every behaviour in a frame sees the same input whatever
// arrives meanwhile.
TEST_F(InputTest, NothingChangesBeforeTheNextFrame) {
    input.SetKey("Space", true);
    input.SetMouseButton(0, true);
    input.TouchDown(0, {10, 10});
    EXPECT_FALSE(input.GetKey("Space"));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 0);
    Frame();
    // "Jump" is a named button, reached here through the Space key.
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.touchCount(), 1);
}

// Mouse button 0 and LeftControl both drive Fire1, which acts as one button held while either is.
// Pressing the second gives no new down, and letting go of the first gives no up.
TEST_F(InputTest, Fire1GoesDownWithItsFirstSourceAndUpWithItsLast) {
    input.SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    input.SetKey("LeftControl", true);
    Frame();
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    input.SetMouseButton(0, false);
    Frame();
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonUp("Fire1"));
    input.SetKey("LeftControl", false);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(InputTest, UnknownNamesReadAsReleasedWithOneWarning) {
    // Has to exist before the first unknown name is used, or its warning would not be counted.
    LogCapture log;
    input.SetKey("Banana", true);
    Frame();
    EXPECT_FALSE(input.GetKey("Banana"));
    EXPECT_FALSE(input.GetButton("Fire9"));
    EXPECT_FALSE(input.GetButton("Fire9"));
    EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(input.GetMouseButton(7));
    // One each for Banana, Fire9, Sideways and mouse button 7. Fire9 is asked twice and Banana is
    // both set and read, yet neither warns again.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(InputTest, KeyboardAxesEaseTowardsTheKeysAndSnapWhenReversed) {
    input.SetKey("D", true);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    // The eased value climbs 3 per second, so one frame gives 0.05 while the raw value is already
    // 1.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);
    world.StepSeconds(1.0f);
    // Three per second for a whole second would be far past 1, so this also checks that the value
    // stops there.
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.SetKey("D", false);
    input.SetKey("Left", true);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    // Easing back from 1 would give 0.95 here. The reversal drops the value to 0 first, and one
    // frame from there gives -0.05.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);
    input.SetKey("Right", true);  // both ways at once cancel out
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementOnly) {
    // A frame of its own, so the jump to the first point is not mixed into the movement measured
    // next.
    input.SetMousePosition({100, 100});
    Frame();
    input.MoveMouse({30, -10});
    input.SetMousePosition({150, 100});
    Frame();
    EXPECT_EQ(input.mousePosition(), glm::vec2(150, 100));
    // From (100, 100) the relative move leads to (130, 90) and the absolute one to (150, 100): 50
    // pixels across in all, which the axis scales by 0.1. Vertically the -10 and +10 cancel.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 5.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxisRaw("Mouse Y"), 0.0f, 1e-5f);
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, TwoFingersGoThroughTheirPhasesIndependently) {
    input.TouchDown(0, {100, 100});
    input.TouchDown(1, {500, 300});
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);

    input.TouchMove(0, {110, 95});
    input.TouchMove(0, {120, 90});
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Two moves in one frame add up: (100, 100) to (120, 90), though only the last position is
    // kept.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, -10));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);

    input.TouchUp(1, {500, 300});
    Frame();
    // A lifted finger stays in the list for the one frame that reports Ended, and is gone in the
    // next.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);

    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, AQuickTapInsideOneFrameBeginsThenEnds) {
    // Down, move and up all fed before a single frame: nothing of it is lost.
    input.TouchDown(3, {10, 10});
    input.TouchMove(3, {14, 10});
    input.TouchUp(3, {14, 10});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    // Each frame lets the finger go through one phase only, so three events fed together take
    // three frames, and the position is still that of the touch down.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(4, 0));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, CanceledTouchesAreListedOnceAndLaterMovesIgnored) {
    input.TouchDown(0, {1, 1});
    Frame();
    input.CancelTouches();
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // The system may go on reporting a finger after the cancel. With no live touch 0 to apply to,
    // these must not bring it back as a new one.
    input.TouchMove(0, {5, 5});
    input.TouchUp(0, {5, 5});
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

namespace {

// Writes one letter per callback, so a string shows both which were called and in what order.
class Pulsador : public Behaviour, public PointerHandler {
  public:
    std::string trace;
    void OnPointerDown(const PointerEvent&) override { trace += "d"; }
    void OnPointerUp(const PointerEvent&) override { trace += "u"; }
    void OnPointerClick(const PointerEvent& e) override {
        trace += "c";
        // The test passes an empty event, so it is SendTap that has to fill in the target.
        EXPECT_EQ(e.target, &gameObject());
    }
};

}  // namespace

TEST_F(InputTest, ATapReachesOnlyEnabledHandlers) {
    GameObject* g = world.CreateGameObject("Boton");
    auto* on = g->AddComponent<Pulsador>();
    auto* off = g->AddComponent<Pulsador>();
    off->setEnabled(false);
    // The result counts the handlers reached, one of the two here. Each gets down, up, then click.
    EXPECT_EQ(SendTap(*g, PointerEvent{}), 1);
    EXPECT_EQ(on->trace, "duc");
    EXPECT_EQ(off->trace, "");
    g->SetActive(false);
    // `on` is still enabled itself, but its object is off.
    EXPECT_EQ(SendTap(*g, PointerEvent{}), 0);
}
