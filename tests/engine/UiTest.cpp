// The interface module in a world with input and the event system: rectangle placement and screen
// conversions, opacity groups, finger routing, and the widgets driven by fingers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

// Writes down every pointer event its object gets: "down 1", "drag 1" and so on.
class Recorder : public Behaviour, public PointerHandler {
public:
    // Entries stay in the order the callbacks arrive, so a test compares the whole sequence at
    // once; some tests clear it between gestures.
    std::vector<std::string> log;
    void Note(const char* what, const PointerEvent& e) {
        // The entry is the callback's short name and the finger's id, so finger 3 going down reads
        // "down 3". The position is left out of the text and kept in `last`, which lets a log
        // match whatever the coordinates were.
        log.push_back(std::string(what) + " " + std::to_string(e.pointerId));
        last = e.position;
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
    // Position of the newest event of whatever kind, in the same screen pixels the tests feed to
    // the input. It stays at zero until a first event arrives.
    glm::vec2 last{0.0f};
};

// Base of the tests below: a world with an input, an event system and one canvas. Nothing moves by
// itself; a test feeds the input and then calls Frame() to have it handled.
struct UiWorld : ::testing::Test {
    UiWorld() {
        // The input first, so the event system sees this frame's fingers.
        world.AddSubsystem(&input);
        events.emplace(world);
        canvasObject = world.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        // At() depends on this size: its 640 and 360 are half of it. Another size here would shift
        // each point the finger tests touch.
        input.setScreenSize({1280, 720});
    }
    ~UiWorld() override {
        // Taken down in the reverse of the order it was built: the event system goes while the
        // input is still registered. The input must then leave the world by hand, because it is
        // declared after `world` and so is destroyed before it.
        events.reset();
        world.RemoveSubsystem(&input);
    }

    // A widget with an Image: anchored at the canvas centre unless told otherwise.
    GameObject* Widget(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr,
                       glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f}) {
        // Widgets under one parent are drawn in the order they are made, so one made later lies in
        // front of an earlier one where they overlap. Tests that stack widgets rely on that.
        GameObject* g = world.CreateGameObject(name);
        g->transform().SetParent(&(parent ? parent : canvasObject)->transform(), false);
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        g->AddComponent<Image>();
        return g;
    }
    // Screen point of a canvas point (the canvas at 1280x720 maps 1:1, origin at the centre).
    static glm::vec2 At(float x, float y) { return {640.0f + x, 360.0f + y}; }
    void Frame() { world.Step(1.0f / 60.0f); }
    // Press and release get a frame each, so the event system sees the finger held before it sees
    // it gone. A tap therefore advances the world by two frames.
    void Tap(glm::vec2 p, int finger = 1) {
        input.TouchDown(finger, p);
        Frame();
        input.TouchUp(finger, p);
        Frame();
    }

    // Declared before `input` and `events`, so it outlives both when the fixture is destroyed.
    World world;
    Input input;
    // Optional so that its construction can wait until the input has been added to the world, and
    // so that the destructor can end it early.
    std::optional<EventSystem> events;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// ---- placement ---------------------------------------------------------------------------------------

struct LayoutCase {
    glm::vec2 screen;
    // 0 scales the canvas by the screen's width, 1 by its height. On a 2400x1080 screen a match of
    // 1 gives 1080 / 720 = 1.5 pixels a unit.
    float match;
    // Screen corners (lower-left, upper-right) of a 100x50 box hung 10 units in from the top-right corner,
    // and of a bar stretched along the bottom half with 10 units kept clear on each side.
    glm::vec2 boxMin, boxMax, barMin, barMax;
};

class UiLayoutTest : public UiWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTest, AnchorsAndPivotFollowTheScreen) {
    const LayoutCase& c = GetParam();
    canvas->matchWidthOrHeight = c.match;
    // Both anchors and the pivot sit at the top-right corner, so the position places the box's own
    // top-right corner. At 1280x720 that is (1280 - 10, 720 - 10) = (1270, 710), and taking off
    // 100x50 gives the lower-left (1170, 660).
    GameObject* box = Widget("box", {-10, -10}, {100, 50}, nullptr, {1, 1}, {1, 1});
    box->GetComponent<RectTransform>()->pivot = {1, 1};
    // With stretched anchors sizeDelta is added to the span between them instead of being the size
    // itself. The width is 1280 - 20 = 1260, centred, which leaves 10 units on each side; the
    // height is half the screen, 360.
    GameObject* bar = Widget("bar", {0, 0}, {-20, 0}, nullptr, {0, 0}, {1, 0.5f});
    Canvas::UpdateAllLayouts(world, c.screen);

    // The corners are in screen pixels; index 0 is the lower-left one and index 2 the upper-right
    // one.
    auto corners = WorldCornersOf(*box);
    EXPECT_NEAR(corners[0].x, c.boxMin.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.boxMin.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.boxMax.x, 0.01f);
    EXPECT_NEAR(corners[2].y, c.boxMax.y, 0.01f);
    corners = WorldCornersOf(*bar);
    EXPECT_NEAR(corners[0].x, c.barMin.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.barMin.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.barMax.x, 0.01f);
    EXPECT_NEAR(corners[2].y, c.barMax.y, 0.01f);
}

// In the last case the box's right edge is (1600 - 10) * 1.5 = 2385 and its left edge (1600 - 110)
// * 1.5 = 2235. Matching on width would give 2400 / 1280 = 1.875 pixels a unit and other corners.
INSTANTIATE_TEST_SUITE_P(
    UiScreens, UiLayoutTest,
    ::testing::Values(
        // The reference screen: one pixel per unit.
        LayoutCase{{1280, 720}, 0.0f, {1170, 660}, {1270, 710}, {10, 0}, {1270, 360}},
        // Twice as large: everything doubles.
        LayoutCase{{2560, 1440}, 0.0f, {2340, 1320}, {2540, 1420}, {20, 0}, {2540, 720}},
        // A wider phone matched on its height: 1.5 pixels a unit, the canvas 1600 units wide.
        LayoutCase{{2400, 1080}, 1.0f, {2235, 990}, {2385, 1065}, {15, 0}, {2385, 540}}));

TEST_F(UiWorld, ScreenPointsConvertToTheRectangleAndBack) {
    GameObject* box = Widget("box", {100, 50}, {200, 100});
    // With the pivot at the lower-left corner, the box starts 100 units right of the centre and 50
    // above it. At two pixels a unit that is the screen point (1280 + 200, 720 + 100), and local
    // points are measured from there.
    box->GetComponent<RectTransform>()->pivot = {0, 0};
    canvas->UpdateLayout({2560, 1440});  // two pixels a unit
    glm::vec2 local;
    // The point lies 100 pixels right of the pivot and 40 above it, which at two pixels a unit is
    // (50, 20) in the rectangle's own units.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*box, {1280 + 200 + 100, 720 + 100 + 40}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 20.0f, 1e-3f);
    // One pixel inside the lower-left corner, then one pixel left of the left edge, then one pixel
    // above the top edge, which is at 720 + 100 + 200.
    EXPECT_TRUE(RectangleContainsScreenPoint(*box, {1280 + 201, 720 + 101}));
    EXPECT_FALSE(RectangleContainsScreenPoint(*box, {1280 + 199, 720 + 150}));
    EXPECT_FALSE(RectangleContainsScreenPoint(*box, {1280 + 300, 720 + 301}));
}

TEST_F(UiWorld, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* knob = Widget("knob", {0, 0}, {40, 40});
    auto* rect = knob->GetComponent<RectTransform>();
    canvas->UpdateLayout({1280, 720});
    // The knob put under a finger in screen pixels, as a joystick does.
    knob->transform().setPosition({700, 380, 0});
    // The canvas centre is at (640, 360), so pixel (700, 380) reads back as an offset of (60, 20).
    EXPECT_NEAR(rect->AnchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 20.0f, 1e-3f);
    // The other direction takes effect without another layout: 640 - 30 = 610.
    rect->SetAnchoredPosition({-30, 0});
    EXPECT_NEAR(knob->transform().position().x, 610.0f, 1e-3f);
    // A new screen size keeps the anchored position, not the pixels.
    canvas->UpdateLayout({2560, 1440});
    // The offset of -30 units is now worth 60 pixels, counted from the new centre at 1280.
    EXPECT_NEAR(knob->transform().position().x, 1280.0f - 60.0f, 1e-3f);
}

// The root canvases, in drawing order, follow each change that moves them: a new order, a canvas put
// inside another, one switched off; equal orders keep the order the canvases were made in.
TEST_F(UiWorld, RootCanvasesFollowOrderParentsAndSwitches) {
    // Sets the order after the canvas is already in the world, so the list has to notice a field
    // that changes later.
    auto make = [&](const char* name, int order) {
        auto* c = world.CreateGameObject(name)->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    };
    Canvas* top = make("top", 5);
    Canvas* same = make("same", 0);
    Canvas* low = make("low", -1);
    auto roots = [&] {
        const auto list = Canvas::RootCanvases(world);
        // Copied into a vector of its own so it can be compared with a written-out list.
        return std::vector<Canvas*>(list.begin(), list.end());
    };
    // The fixture's canvas has order 0 like `same` and was made first, so it comes before it.
    EXPECT_EQ(roots(), (std::vector<Canvas*>{low, canvas, same, top}));
    top->sortingOrder = -2;
    EXPECT_EQ(roots(), (std::vector<Canvas*>{top, low, canvas, same}));
    // A canvas inside another is no longer a root, whatever its own order says.
    low->transform().SetParent(&canvas->transform());
    EXPECT_EQ(roots(), (std::vector<Canvas*>{top, canvas, same}));
    same->setEnabled(false);
    EXPECT_EQ(roots(), (std::vector<Canvas*>{top, canvas}));
    low->transform().SetParent(nullptr);
    // Back at the top level, `low` still has its order of -1 and so falls between -2 and 0. `same`
    // is still switched off and stays out.
    EXPECT_EQ(roots(), (std::vector<Canvas*>{top, low, canvas}));
}

TEST_F(UiWorld, CanvasGroupsMultiplyAlphaAndAndTheirSwitches) {
    GameObject* panel = Widget("panel", {0, 0}, {400, 400});
    GameObject* inner = Widget("inner", {0, 0}, {200, 200}, panel);
    GameObject* icon = Widget("icon", {0, 0}, {50, 50}, inner);
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    outer->interactable = false;
    auto* middle = inner->AddComponent<CanvasGroup>();
    middle->alpha = 0.5f;
    icon->GetComponent<Image>()->color.a = 0.8f;

    GroupState s = GroupStateOf(*icon);
    // The two groups multiply: 0.5 * 0.5 = 0.25. One group that is not interactable is enough to
    // switch off what is under it, even though the nearer group allows it.
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
    // The image's own alpha is a further factor: 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(icon->GetComponent<Image>()->EffectiveColor().a, 0.2f);

    // The walk up the parents now ends at this group, so the outer panel's alpha and its switch no
    // longer count.
    middle->ignoreParentGroups = true;
    s = GroupStateOf(*icon);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_TRUE(s.interactable);
}

// ---- finger routing ----------------------------------------------------------------------------------

struct UiFingers : UiWorld {
    UiFingers() {
        // The two widgets do not overlap on screen: the stick covers x from 140 to 340 and the pad
        // x from 690 to 1190. A finger on one therefore cannot hit the other by accident.
        stick = Widget("stick", {-400, -200}, {200, 200})->AddComponent<Recorder>();
        pad = Widget("pad", {300, 0}, {500, 600})->AddComponent<Recorder>();
    }
    Recorder* stick;
    Recorder* pad;
};

TEST_F(UiFingers, TwoFingersDriveTwoWidgetsAtOnce) {
    input.TouchDown(3, At(-400, -200));
    input.TouchDown(7, At(300, 0));
    Frame();
    // Both moves are long enough to count as drags, and the frame that starts a drag reports
    // "begin" and the first "drag" together.
    input.TouchMove(3, At(-350, -200));
    input.TouchMove(7, At(330, 20));
    Frame();
    EXPECT_TRUE(events->IsPointerOverWidget(3));
    EXPECT_TRUE(events->IsPointerOverWidget(7));
    EXPECT_FALSE(events->IsPointerOverWidget(5));
    input.TouchUp(3, At(-350, -200));
    Frame();
    // A drag does not rule out a click: the finger is lifted at x = -350, still inside the stick's
    // -500 to -300. The release reports up, click and end in that order.
    EXPECT_EQ(stick->log, (Log{"down 3", "begin 3", "drag 3", "up 3", "click 3", "end 3"}));
    // The other finger is still held and still the pad's.
    EXPECT_EQ(pad->log, (Log{"down 7", "begin 7", "drag 7"}));
    EXPECT_EQ(events->RoutedObject(7), &pad->gameObject());
}

TEST_F(UiFingers, AFingerThatSlidesOffKeepsDrivingItsWidget) {
    input.TouchDown(1, At(-400, -200));
    Frame();
    input.TouchMove(1, At(300, 0));  // over the pad now
    Frame();
    // The stick gets the finger's real position, although that point is over the pad.
    EXPECT_EQ(stick->last, At(300, 0));
    input.TouchUp(1, At(300, 0));
    Frame();
    // Lifted off it: no click, and the drag ends with the release.
    EXPECT_EQ(stick->log, (Log{"down 1", "begin 1", "drag 1", "up 1", "end 1"}));
    EXPECT_TRUE(pad->log.empty());
    EXPECT_EQ(events->RoutedObject(1), nullptr);
}

TEST_F(UiFingers, SmallMovesStayATapAndCanceledFingersDoNotClick) {
    input.TouchDown(1, At(300, 0));
    Frame();
    // The move is 5 pixels long (4 across, 3 up), so neither "begin" nor "drag" is reported.
    input.TouchMove(1, At(304, 3));  // within the drag threshold
    Frame();
    // A canceled finger still ends with "up", so a widget can let go of its pressed state, but no
    // click follows even though the finger was over the pad.
    input.CancelTouches();
    Frame();
    EXPECT_EQ(pad->log, (Log{"down 1", "up 1"}));
}

TEST_F(UiFingers, TheMousePlaysFingerZeroWithoutTouches) {
    input.SetMousePosition(At(-400, -200));
    input.SetMouseButton(0, true);
    Frame();
    input.SetMousePosition(At(-380, -200));
    Frame();
    input.SetMouseButton(0, false);
    Frame();
    // The sequence is the one a touch gives, with pointer id 0.
    EXPECT_EQ(stick->log, (Log{"down 0", "begin 0", "drag 0", "up 0", "click 0", "end 0"}));
    // The button is up again, but the pointer still rests on the stick.
    EXPECT_TRUE(events->IsPointerOverWidget(0));
}

TEST_F(UiFingers, HitsGoFrontToBackThroughGroupsThatLetThemPass) {
    // A cover over the pad, drawn after it.
    GameObject* cover = Widget("cover", {300, 0}, {200, 200});
    auto* front = cover->AddComponent<Recorder>();
    Tap(At(300, 0));
    EXPECT_EQ(front->log, (Log{"down 1", "up 1", "click 1"}));
    EXPECT_TRUE(pad->log.empty());

    // The cover is still drawn in front and its recorder still enabled; only the group makes the
    // finger pass through to the pad.
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(At(300, 0));
    EXPECT_EQ(pad->log, (Log{"down 1", "up 1", "click 1"}));

    // A label on the pad that takes fingers hands them to the nearest handler above it.
    front->setEnabled(false);
    cover->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    // Keeping the world position leaves the cover under the finger at (300, 0) despite its new
    // parent.
    cover->transform().SetParent(&pad->transform(), true);
    pad->log.clear();
    Tap(At(300, 0));
    EXPECT_EQ(pad->log, (Log{"down 1", "up 1", "click 1"}));
}

TEST_F(UiFingers, AWidgetSwitchedOffWhileHeldGetsNothingMore) {
    input.TouchDown(1, At(300, 0));
    Frame();
    pad->gameObject().SetActive(false);
    input.TouchMove(1, At(350, 0));
    Frame();
    input.TouchUp(1, At(350, 0));
    Frame();
    // Not even "up" arrives, so a widget that holds state while pressed cannot count on a release
    // to clear it when it is switched off.
    EXPECT_EQ(pad->log, (Log{"down 1"}));
}

// ---- widgets -----------------------------------------------------------------------------------------

struct ButtonCase {
    bool interactable;
    int clicks;
    // Whether the drawn colour while the finger is down differs from the colour at rest.
    bool tintChangesWhilePressed;
};

class UiButtonTest : public UiWorld, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(UiButtonTest, ClicksOnlyWhenInteractableAndADisabledOneLooksTheSamePressed) {
    GameObject* g = Widget("boton", {0, 0}, {200, 80});
    auto* button = g->AddComponent<Button>();
    button->interactable = GetParam().interactable;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // One frame with no finger, so the colour taken as `before` is the button's at rest.
    Frame();
    const glm::vec4 before = g->GetComponent<Image>()->EffectiveColor();
    input.TouchDown(1, At(0, 0));
    Frame();
    const glm::vec4 held = g->GetComponent<Image>()->EffectiveColor();
    EXPECT_EQ(held != before, GetParam().tintChangesWhilePressed);
    // The pressed tint may change the colour but not the opacity.
    EXPECT_FLOAT_EQ(held.a, before.a);
    input.TouchUp(1, At(0, 0));
    Frame();
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(g->GetComponent<Image>()->EffectiveColor(), before);
}

INSTANTIATE_TEST_SUITE_P(UiButtonStates, UiButtonTest,
                         ::testing::Values(ButtonCase{true, 1, true}, ButtonCase{false, 0, false}));

TEST_F(UiWorld, SceneCallsOnAButtonRunOperationsByName) {
    // The scene's {"target": id, "operation": name} reaches another widget's operation.
    auto* first = Widget("primero", {0, 0}, {100, 100})->AddComponent<Button>();
    auto* second = Widget("segundo", {300, 0}, {100, 100})->AddComponent<Button>();
    int secondClicks = 0;
    second->onClick.AddListener([&] { ++secondClicks; });
    // Stands in for a loaded scene's table of ids: only 9 leads to an object, and any other id
    // resolves to null.
    struct Ids : RefResolver {
        GameObject* target;
        Object* ResolveObject(std::int64_t id) const override { return id == 9 ? target : nullptr; }
        Object* ResolveComponent(std::int64_t) const override { return nullptr; }
        Object* ResolveAsset(const std::string&, const std::string&) const override { return nullptr; }
    } ids;
    ids.target = &second->gameObject();
    const FieldInfo* field = first->classInfo()->FindField("onClick");
    ASSERT_NE(field, nullptr);
    // An empty string means the calls were read; otherwise the result is an error text. The two
    // failures are an id that nothing has and an operation given as a number instead of a name.
    EXPECT_EQ(field->apply(*first, Json::parse(R"([{"target": 9, "operation": "Press"}])"), ids), "");
    EXPECT_NE(field->apply(*first, Json::parse(R"([{"target": 4, "operation": "Press"}])"), ids), "");
    EXPECT_NE(field->apply(*first, Json::parse(R"([{"target": 9, "operation": 3}])"), ids), "");
    Tap(At(0, 0));
    // Exactly one click also shows that the two rejected lists neither removed the first call nor
    // added another.
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(UiWorld, TogglesFlipAndAGroupKeepsOneOn) {
    auto* group = world.CreateGameObject("grupo")->AddComponent<ToggleGroup>();
    GameObject* a = Widget("a", {-100, 0}, {50, 50});
    GameObject* mark = Widget("marca", {0, 0}, {30, 30}, a);
    auto* ta = a->AddComponent<Toggle>();
    ta->graphic = mark->GetComponent<Image>();
    auto* tb = Widget("b", {100, 0}, {50, 50})->AddComponent<Toggle>();
    std::vector<bool> seen;
    ta->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    // A toggle starts on, so the first tap turns it off and its mark becomes fully transparent.
    Tap(At(-100, 0));
    EXPECT_FALSE(ta->isOn);
    EXPECT_EQ(mark->GetComponent<Image>()->EffectiveColor().a, 0.0f);
    EXPECT_EQ(seen, std::vector<bool>{false});

    // The group is assigned to toggles that are already live, so each is switched off and on again
    // to be enabled with its group in place.
    ta->group = tb->group = group;
    ta->gameObject().SetActive(false);
    ta->gameObject().SetActive(true);
    tb->gameObject().SetActive(false);
    tb->gameObject().SetActive(true);
    ta->SetIsOn(true);
    // Turning `tb` on turns `ta` off through the group, and `ta` reports it. Its list is then
    // false from the tap, true from SetIsOn and false from here.
    tb->SetIsOn(true);
    EXPECT_FALSE(ta->isOn);
    Tap(At(100, 0));  // the only one on stays on
    EXPECT_TRUE(tb->isOn);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(UiWorld, ASliderFollowsTheFingerInWholeNumbers) {
    GameObject* g = Widget("slider", {0, 0}, {400, 40});
    // Anchored over the whole track with no extra size, so the fill's extent follows from its
    // anchors, which the slider moves.
    GameObject* fill = Widget("fill", {0, 0}, {0, 0}, g, {0, 0}, {1, 1});
    auto* slider = g->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The track is 400 units wide and starts at -200, so the finger is 120 / 400 = 0.3 along it,
    // which gives 3 on a range of 0 to 10.
    input.TouchDown(1, At(-200 + 120, 0));  // 30% along
    Frame();
    input.TouchMove(1, At(900, 0));  // far past the end
    Frame();
    input.TouchUp(1, At(900, 0));
    Frame();
    // The position past the end is held to the maximum. The release at the same place changes
    // nothing and so adds no third entry.
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    // A value set from code is held to the range too.
    slider->SetValue(-4.0f);
    EXPECT_EQ(slider->value, 0.0f);
}

TEST_F(UiWorld, ADropdownOpensAListAndPicksOnTap) {
    GameObject* g = Widget("dificultad", {0, 200}, {300, 40});
    GameObject* caption = Widget("caption", {0, 0}, {0, 0}, g, {0, 0}, {1, 1});
    caption->AddComponent<Text>();
    auto* list = g->AddComponent<Dropdown>();
    list->options = {"Extrema", "Dificil", "Normal", "Facil", "Fantasma"};
    list->captionText = caption->GetComponent<Text>();
    std::vector<int> seen;
    list->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    // The caption is filled in from the current value, entry 0, without the list having been
    // opened.
    Frame();
    EXPECT_EQ(list->captionText->text, "Extrema");

    Tap(At(0, 200));
    ASSERT_TRUE(list->IsExpanded());
    ASSERT_EQ(list->items().size(), 5u);
    // Entries hang below the widget, 40 units each: the third is 100 units under its centre.
    Tap(At(0, 200 - 20 - 40 * 2 - 20));
    EXPECT_FALSE(list->IsExpanded());
    // The third entry is centred at y = 80 and spans 60 to 100, so the tap picks index 2.
    EXPECT_EQ(list->value, 2);
    EXPECT_EQ(list->captionText->text, "Normal");

    Tap(At(0, 200));
    Tap(At(-600, -300));  // outside the list: closes, keeps the value
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(list->value, 2);
    // Closing the list from outside reports nothing; the one entry is from the pick.
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(UiWorld, ATextFieldTakesTypedTextUpToItsLimit) {
    GameObject* g = Widget("codigo", {0, 0}, {300, 50});
    auto* field = g->AddComponent<InputField>();
    // The limit counts characters, not bytes: "Código" fills it with six characters, though the
    // accented letter takes two bytes in UTF-8.
    field->characterLimit = 6;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // Text typed with no field focused is dropped, not kept for the next one: the first change
    // reported later is "Código" alone.
    events->FeedText("ignored: nothing has the focus");
    Frame();
    Tap(At(0, 0));
    EXPECT_TRUE(field->isFocused());
    events->FeedText("Código ñ");
    Frame();
    EXPECT_EQ(field->text, "Código");
    // Backspace arrives as a character in the text and takes off the last letter; the newline
    // below ends the edit without being added to the field or reported as a change.
    events->FeedText("\b");
    Frame();
    events->FeedText("\n");
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"Código", "Códig"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Códig"});

    Tap(At(0, 0));
    Tap(At(500, 300));  // elsewhere
    EXPECT_FALSE(field->isFocused());
    // Losing the focus to a tap elsewhere ends the edit as well, and onEndEdit is called even
    // though nothing was typed this time.
    EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
