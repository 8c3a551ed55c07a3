// The on-screen controls as widgets: fingers routed by the interface's event system to the joystick,
// the look pad and the buttons laid out on a 1280x720 canvas.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/FP_Button.h"
#include "player/FP_Joystick.h"
#include "player/FP_Lookpad.h"

namespace noche::pruebas {
namespace {

// Builds a small touch HUD in code and plays it with scripted fingers and keys. Each test puts
// touches or keys into the shared Input, steps the world with Frame() so that they reach the
// widgets, and reads the widgets' state back. Canvas coordinates are used throughout and At()
// turns them into screen pixels, so a widget's own position is also the point that touches its
// centre. Input and event system join the world before the widgets are made, and leave it in the
// opposite order.
struct Hud : ::testing::Test {
    engine::World world;
    engine::Input input;
    std::optional<engine::EventSystem> events;
    engine::GameObject* lienzo = nullptr;
    FP_Lookpad* pad = nullptr;
    FP_Joystick* joystick = nullptr;
    engine::GameObject* perilla = nullptr;
    FP_Button* boton = nullptr;

    // The look pad spans x 0 to 640 and the button x 450 to 550, so a finger on the button is also
    // inside the pad's rectangle. The closing Frame() steps the new widgets once before a test
    // touches them.
    Hud() {
        world.AddSubsystem(&input);
        // The optional lets the event system be built after the input has joined the world and be
        // destroyed before the input leaves it.
        events.emplace(world);
        input.setScreenSize({1280, 720});
        lienzo = world.CreateGameObject("Lienzo");
        lienzo->AddComponent<engine::Canvas>();
        // The look pad covers the right half, under the button; the joystick sits bottom-left.
        pad = Widget("Lookpad", {320, 0}, {640, 720})->AddComponent<FP_Lookpad>();
        joystick = Widget("Joystick", {-440, -160}, {200, 200})->AddComponent<FP_Joystick>();
        // The knob is created beside the joystick, not inside it, and at the same canvas point.
        // The tests later read its position as an offset from the joystick's centre.
        perilla = Widget("Perilla", {-440, -160}, {80, 80});
        joystick->stick = perilla->GetComponent<engine::RectTransform>();
        boton = Widget("Boton", {500, -250}, {100, 100})->AddComponent<FP_Button>();
        boton->myCanvas = lienzo->GetComponent<engine::Canvas>();
        Frame();
    }
    // Members die in reverse order, so the input would go before the world; it is taken out first
    // so that the world is not left with a dead subsystem.
    ~Hud() override {
        events.reset();
        world.RemoveSubsystem(&input);
    }
    engine::GameObject* Widget(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        engine::GameObject* g = world.CreateGameObject(name);
        g->transform().SetParent(&lienzo->transform(), false);
        auto* r = g->AddComponent<engine::RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        g->AddComponent<engine::Image>();
        return g;
    }
    // Screen pixel of a canvas point: the canvas maps 1:1 with its origin at the screen's centre.
    static glm::vec2 At(float x, float y) { return {640.0f + x, 360.0f + y}; }
    // At() turns this into pixel (200, 200), since 640 - 440 = 200 and 360 - 160 = 200.
    static constexpr glm::vec2 kJoystick{-440, -160};
    // A frame is 0.02 s, so the loops of 25 and 30 frames below last 0.5 and 0.6 s.
    void Frame() { world.Step(1.0f / 50.0f); }
    // Widget() adds no CanvasGroup and the result is not checked, so pass only a control that has
    // one by the time of the call.
    float Opacity(engine::Component* c) { return c->GetComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(Hud, TheJoystickAndTheLookPadFollowTwoFingersAtOnce) {
    input.TouchDown(1, At(kJoystick.x, kJoystick.y));
    input.TouchDown(2, At(200, 0));
    Frame();
    // The pad reports the movement of the last frame and stays at 10, while the stick reports the
    // distance from its centre, which grows by 10 px a frame up to 50.
    for (int i = 1; i <= 5; ++i) {
        input.TouchMove(1, At(kJoystick.x + 8.0f * i, kJoystick.y + 6.0f * i));
        input.TouchMove(2, At(200.0f + 10.0f * i, 0));
        Frame();
        ASSERT_TRUE(joystick->IsPressed());
        ASSERT_TRUE(pad->IsPressed());
        // Each finger moved its own control: 10 px a frame on the pad, (40, 30) on the stick.
        EXPECT_NEAR(pad->LookInput().x, 10.0f, 1e-3f);
        EXPECT_NEAR(pad->LookInput().y, 0.0f, 1e-3f);
    }
    EXPECT_TRUE(joystick->enMovmiento);
    // The first touch was at the exact centre, so the finger's offset is the knob's: 40/65 is
    // about 0.615 and 30/65 about 0.462.
    EXPECT_NEAR(joystick->Coordinates().x, 40.0f / 65.0f, 1e-3f);
    EXPECT_NEAR(joystick->Coordinates().y, 30.0f / 65.0f, 1e-3f);
    EXPECT_EQ(joystick->stick->AnchoredPosition(), glm::vec2(40, 30));

    // The pad's finger leaves; the stick's finger still holds it, wherever it wanders.
    input.TouchUp(2, At(250, 0));
    // This point is inside the look pad, 740 px right of the joystick's centre and 160 above it.
    // The finger stays with the control it first pressed, so the pad remains free and the stick
    // reads a full push.
    input.TouchMove(1, At(300, 0));
    Frame();
    EXPECT_FALSE(pad->IsPressed());
    EXPECT_EQ(pad->LookInput(), glm::vec2(0.0f));
    EXPECT_TRUE(joystick->IsPressed());
    EXPECT_NEAR(glm::length(joystick->Coordinates()), 1.0f, 1e-6f);
}

TEST_F(Hud, TheKnobStaysOnItsCircleAndReturnsSmoothlyOnceReleased) {
    input.TouchDown(1, At(kJoystick.x, kJoystick.y));
    Frame();
    // An offset of (300, 400) is 500 long, far past the circle, so the knob keeps only its
    // direction: (0.6, 0.8).
    input.TouchMove(1, At(kJoystick.x + 300, kJoystick.y + 400));
    Frame();
    EXPECT_NEAR(glm::length(joystick->stick->AnchoredPosition()), joystick->dragRadius, 1e-3f);
    EXPECT_EQ(glm::length(joystick->Coordinates()), 1.0f);
    EXPECT_NEAR(joystick->Coordinates().x, 0.6f, 1e-5f);

    input.TouchUp(1, At(kJoystick.x + 300, kJoystick.y + 400));
    Frame();
    EXPECT_FALSE(joystick->enMovmiento);
    EXPECT_FALSE(joystick->IsPressed());
    // The press flags clear at once, but the coordinates glide back, so a reader of Coordinates()
    // still gets a push for some frames after the release.
    float previous = glm::length(joystick->Coordinates());
    EXPECT_GT(previous, 0.3f);  // still on its way back
    for (int i = 0; i < 25; ++i) {
        Frame();
        const float now = glm::length(joystick->Coordinates());
        // The comparison is strict, so a knob that stood still for a frame, or reached exactly
        // zero before the last one, would fail here.
        EXPECT_LT(now, previous);
        previous = now;
    }
    EXPECT_LT(previous, 1e-3f);
}

TEST_F(Hud, ADisabledJoystickIsInvisibleAndDeaf) {
    EXPECT_FLOAT_EQ(Opacity(joystick), joystick->colorAlpha.idleAlpha);
    joystick->Enable(false);
    Frame();
    EXPECT_EQ(Opacity(joystick), 0.0f);
    // Both a press and a drag are tried, since either could move the stick. The finger is lifted
    // before the joystick is enabled again, so the later press is a new one.
    input.TouchDown(1, At(kJoystick.x + 20, kJoystick.y));
    Frame();
    input.TouchMove(1, At(kJoystick.x + 50, kJoystick.y));
    Frame();
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(joystick->Coordinates(), glm::vec2(0.0f));
    input.TouchUp(1, At(kJoystick.x + 50, kJoystick.y));
    Frame();

    joystick->Enable(true);
    Frame();
    input.TouchDown(1, At(kJoystick.x + 20, kJoystick.y));
    Frame();
    Frame();
    EXPECT_TRUE(joystick->IsPressed());
    EXPECT_FLOAT_EQ(Opacity(joystick), joystick->colorAlpha.pressedAlpha);
}

TEST_F(Hud, HidingTheControlsWhileHeldLetsThemGo) {
    input.TouchDown(1, At(kJoystick.x, kJoystick.y));
    input.TouchDown(3, At(500, -250));
    Frame();
    input.TouchMove(1, At(kJoystick.x, kJoystick.y + 60));
    Frame();
    ASSERT_GT(joystick->Coordinates().y, 0.5f);
    ASSERT_TRUE(boton->IsPressed());
    // No frame runs between hiding the controls and the checks, and both fingers are still down:
    // switching the object off must itself clear the press and the coordinates.
    joystick->gameObject().SetActive(false);
    boton->gameObject().SetActive(false);
    EXPECT_EQ(joystick->Coordinates(), glm::vec2(0.0f));
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_FALSE(joystick->enMovmiento);
    EXPECT_FALSE(boton->IsPressed());
    // The old fingers lift while the controls are hidden, so nothing is held over when they are
    // shown again.
    input.TouchUp(1, At(kJoystick.x, kJoystick.y + 60));
    input.TouchUp(3, At(500, -250));
    Frame();

    // Shown again, they answer a new touch.
    joystick->gameObject().SetActive(true);
    boton->gameObject().SetActive(true);
    Frame();
    input.TouchDown(1, At(kJoystick.x + 30, kJoystick.y));
    Frame();
    EXPECT_TRUE(joystick->IsPressed());
    // The finger has not moved since it landed: a press away from the centre already pushes the
    // stick, here by 30/65, about 0.46.
    EXPECT_NEAR(joystick->Coordinates().x, 30.0f / 65.0f, 1e-4f);
}

// One row of the button test: whether the button is interactable, and the opacity expected while a
// finger holds it.
struct ButtonCase {
    bool interactable;
    float heldOpacity;
};
// Hud already derives from testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HudButton : public Hud, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HudButton, APressTogglesAndLastsAFrameAndOnlyAnInteractableButtonLightsUp) {
    boton->Interactable = GetParam().interactable;
    EXPECT_FLOAT_EQ(Opacity(boton), 0.5f);
    input.TouchDown(3, At(500, -250));
    Frame();
    EXPECT_TRUE(boton->IsPressed());
    // The toggle flips on the press and not on the release, which is why it is still true after
    // the finger lifts.
    EXPECT_TRUE(boton->Toggle());
    EXPECT_TRUE(boton->OnPress());
    EXPECT_FALSE(pad->IsPressed());  // the button sits over the pad and keeps its finger
    EXPECT_FLOAT_EQ(Opacity(boton), GetParam().heldOpacity);
    Frame();
    // The finger is still down, but OnPress() covers only the frame of the press. OnRelease()
    // behaves the same way after the lift.
    EXPECT_FALSE(boton->OnPress());
    EXPECT_FLOAT_EQ(Opacity(boton), GetParam().heldOpacity);

    input.TouchUp(3, At(500, -250));
    Frame();
    EXPECT_FALSE(boton->IsPressed());
    EXPECT_TRUE(boton->OnRelease());
    EXPECT_TRUE(boton->Toggle());
    EXPECT_FLOAT_EQ(Opacity(boton), 0.5f);
    Frame();
    EXPECT_FALSE(boton->OnRelease());
}

// The idle opacity is 0.5 in both rows. A button that is not interactable still registers the
// press and merely stays at 0.5.
INSTANTIATE_TEST_SUITE_P(Toque, HudButton,
                         ::testing::Values(ButtonCase{true, 1.0f}, ButtonCase{false, 0.5f}));

TEST_F(Hud, ADynamicButtonFollowsItsFingerAndGoesBackHome) {
    boton->Dynamic = true;
    input.TouchDown(3, At(500, -250));
    Frame();
    input.TouchMove(3, At(420, -200));
    Frame();
    Frame();
    // The button's world position is in screen pixels: At(420, -200) is (1060, 160).
    EXPECT_NEAR(boton->transform().position().x, At(420, -200).x, 1e-3f);
    EXPECT_NEAR(boton->transform().position().y, At(420, -200).y, 1e-3f);
    input.TouchUp(3, At(420, -200));
    Frame();
    Frame();
    // Home is the anchored position the fixture gave it, not the place where the finger let go.
    EXPECT_EQ(boton->GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(500, -250));
}

TEST_F(Hud, AtADeskTheKeysPushTheStickAndPressTheButtons) {
    boton->tecla = "LeftShift";
    input.SetKey("W", true);
    input.SetKey("D", true);
    input.SetKey("LeftShift", true);
    Frame();
    Frame();
    // W and D together give (1, 1), scaled to length 1: 1/√2 is about 0.7071 on each axis, so a
    // diagonal is no faster than a straight push.
    EXPECT_NEAR(joystick->Coordinates().x, 0.70710677f, 1e-5f);
    EXPECT_NEAR(joystick->Coordinates().y, 0.70710677f, 1e-5f);
    EXPECT_TRUE(boton->IsPressed());
    input.SetKey("W", false);
    input.SetKey("D", false);
    input.SetKey("LeftShift", false);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_LT(glm::length(joystick->Coordinates()), 1e-3f);
    EXPECT_FALSE(boton->IsPressed());
}

}  // namespace
}  // namespace noche::pruebas
