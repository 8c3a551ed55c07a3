// Menus without touching: the keyboard's and gamepad's focus, Return and A pressing, Escape going back
// through the topmost BackButton, and the gamepad's bindings to keys and sticks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/NullRenderer.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

struct NavWorld : ::testing::Test {
    NavWorld() {
        world.AddSubsystem(&input);
        events.emplace(world);
        canvasObject = world.CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>();
    }
    ~NavWorld() override {
        events.reset();
        world.RemoveSubsystem(&input);
    }

    GameObject* Widget(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* g = world.CreateGameObject(name);
        g->transform().SetParent(&(parent ? parent : canvasObject)->transform(), false);
        auto* r = g->AddComponent<RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        g->AddComponent<Image>();
        return g;
    }
    // A button that writes its name down when pressed.
    Button* Boton(const std::string& name, glm::vec2 pos, GameObject* parent = nullptr) {
        auto* b = Widget(name, pos, {200, 60}, parent)->AddComponent<Button>();
        b->onClick.AddListener([this, name] { pressed.push_back(name); });
        return b;
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    // A key pressed and let go, a frame each.
    void Key(const char* key) {
        input.SetKey(key, true);
        Frame();
        input.SetKey(key, false);
        Frame();
    }
    void Pad(const char* button) {
        input.SetPadButton(button, true);
        Frame();
        input.SetPadButton(button, false);
        Frame();
    }
    std::string Focused() const {
        GameObject* g = events->focused();
        return g ? g->name() : "(none)";
    }

    World world;
    Input input;
    std::optional<EventSystem> events;
    GameObject* canvasObject = nullptr;
    std::vector<std::string> pressed;
};

}  // namespace

TEST_F(NavWorld, ArrowsGoToTheNearestThatWayTabGoesInOrderAndReturnPresses) {
    // A column of three and one to the right of the middle; the switched-off one is passed over.
    Boton("Arriba", {0, 100});
    Boton("Medio", {0, 0});
    Boton("Abajo", {0, -100});
    Boton("Derecha", {320, 20});
    Boton("Apagado", {0, -200})->interactable = false;
    Frame();
    EXPECT_EQ(Focused(), "(none)");

    const struct {
        const char* key;
        const char* focus;
    } steps[] = {
        {"Down", "Arriba"},  // the first key only shows the focus, on the first there is
        {"Down", "Medio"},  {"Right", "Derecha"}, {"Left", "Medio"},
        {"Down", "Abajo"},  {"Down", "Abajo"},  // nothing further down but the switched-off one
        {"Up", "Medio"},    {"Up", "Arriba"},     {"Tab", "Medio"},
        {"Tab", "Abajo"},   {"Tab", "Derecha"},   {"Tab", "Arriba"},  // round again
    };
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.focus) << "after " << s.key;
    }
    input.SetKey("LeftShift", true);
    Key("Tab");
    input.SetKey("LeftShift", false);
    EXPECT_EQ(Focused(), "Derecha");
    EXPECT_TRUE(pressed.empty());

    // Return presses it, and nothing after the interface sees the press.
    input.SetKey("Return", true);
    Frame();
    EXPECT_FALSE(input.GetKeyDown("Return"));
    input.SetKey("Return", false);
    Frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"Derecha"});

    // A finger anywhere takes the focus away.
    input.TouchDown(1, {5, 5});
    Frame();
    EXPECT_EQ(Focused(), "(none)");
}

TEST_F(NavWorld, TheArrowsReachASmallBoxRightUnderAWideOneBeforeAFarOneLinedUpWithItsCentre) {
    // As in the menu's folder: the difficulty list, the extra-locks box under its left end, the code
    // button further down, centred under the list, and the play button at the bottom right. To the right
    // of the box is play, not the list above it that reaches further right.
    Widget("Lista", {0, 100}, {400, 60})->AddComponent<Button>();
    Widget("Caja", {-178, 10}, {44, 44})->AddComponent<Button>();
    Widget("Codigo", {0, -100}, {400, 54})->AddComponent<Button>();
    Widget("Jugar", {530, -250}, {320, 66})->AddComponent<Button>();
    Frame();
    const struct {
        const char* key;
        const char* focus;
    } steps[] = {{"Down", "Lista"},  {"Down", "Caja"},   {"Down", "Codigo"}, {"Up", "Caja"},
                 {"Right", "Jugar"}, {"Left", "Codigo"}, {"Up", "Caja"},     {"Up", "Lista"}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.focus) << "after " << s.key;
    }
}

TEST_F(NavWorld, TheFocusLeavesWhatAPanelCoversAndPassesOverWhatDoesNotTakeTaps) {
    Boton("Jugar", {0, 100});
    Boton("Opciones", {0, 0});
    // Only a picture: nothing to press there.
    Widget("Titulo", {0, 250}, {600, 80});
    Frame();
    Key("Tab");
    Key("Tab");
    ASSERT_EQ(Focused(), "Opciones");

    // A panel over the whole screen, with its own button, shows: the focus goes to what can be reached.
    GameObject* panel = Widget("Panel", {0, 0}, {1280, 720});
    Boton("Cerrar", {400, 250}, panel);
    Frame();
    Frame();
    EXPECT_EQ(Focused(), "Cerrar");
    ASSERT_EQ(events->NavigableObjects().size(), 1u);
    EXPECT_EQ(events->NavigableObjects()[0]->name(), "Cerrar");
    Key("Up");
    EXPECT_EQ(Focused(), "Cerrar");

    // A faded panel, or one whose group lets fingers through, covers nothing.
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Frame();
    const auto navigable = events->NavigableObjects();
    ASSERT_EQ(navigable.size(), 2u);
    EXPECT_EQ(navigable[0]->name(), "Jugar");
}

TEST_F(NavWorld, ClosingAPanelGivesTheFocusBackToWhatOpenedIt) {
    // The menu, its folder over it and the code panel over that, each opened from a button of the last.
    Boton("Jugar", {0, 100});
    Boton("Opciones", {0, 0});
    GameObject* carpeta = Widget("Carpeta", {0, 0}, {1280, 720});
    Boton("Lista", {0, 200}, carpeta);
    Boton("Codigo", {0, 0}, carpeta);
    GameObject* codigo = Widget("Panel Codigo", {0, 0}, {1280, 720}, carpeta);
    Boton("Cancelar", {0, -100}, codigo);
    carpeta->SetActive(false);
    codigo->SetActive(false);
    Frame();
    const struct {
        const char* key;  // nullptr: `panel` is switched to `abierto` instead
        GameObject* panel;
        bool abierto;
        const char* focus;
    } steps[] = {
        {"Tab", nullptr, false, "Jugar"},      {"Tab", nullptr, false, "Opciones"},
        {nullptr, carpeta, true, "Lista"},     {"Down", nullptr, false, "Codigo"},
        {nullptr, codigo, true, "Cancelar"},   {nullptr, codigo, false, "Codigo"},
        {nullptr, carpeta, false, "Opciones"},
    };
    for (const auto& s : steps) {
        if (s.key)
            Key(s.key);
        else {
            s.panel->SetActive(s.abierto);
            Frame();
        }
        EXPECT_EQ(Focused(), s.focus) << (s.key ? s.key : s.panel->name());
    }
}

TEST_F(NavWorld, ADropdownOpensOnReturnTheArrowsWalkItsListAndReturnPicks) {
    GameObject* g = Widget("Dificultad", {0, 200}, {300, 40});
    auto* list = g->AddComponent<Dropdown>();
    list->options = {"Extrema", "Dificil", "Normal"};
    list->value = 1;
    std::vector<int> seen;
    list->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    Boton("Jugar", {0, -200});
    Frame();
    Key("Tab");
    ASSERT_EQ(Focused(), "Dificultad");

    Key("Return");
    ASSERT_TRUE(list->IsExpanded());
    EXPECT_EQ(events->focused(), list->items()[1]);  // on the entry it shows
    Key("Down");
    EXPECT_EQ(events->focused(), list->items()[2]);
    Key("Down");
    EXPECT_EQ(events->focused(), list->items()[2]);  // the list keeps the focus: nothing below it counts
    Key("Return");
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(list->value, 2);
    EXPECT_EQ(Focused(), "Dificultad");

    // Escape closes an open list without a change and without going back further.
    g->AddComponent<BackButton>();
    Key("Return");
    Key("Up");
    Key("Escape");
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(list->value, 2);
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(Focused(), "Dificultad");
}

TEST_F(NavWorld, AFocusedSliderMovesAlongItsTrackAndAToggleFlips) {
    GameObject* s = Widget("Sensibilidad", {0, 100}, {400, 30});
    auto* slider = s->AddComponent<Slider>();
    slider->maxValue = 2.0f;
    slider->value = 1.0f;
    auto* toggle = Widget("Musica", {0, -100}, {60, 60})->AddComponent<Toggle>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Frame();
    Key("Down");
    ASSERT_EQ(Focused(), "Sensibilidad");
    Key("Right");
    Key("Right");
    Key("Left");
    Key("Return");  // a tap would throw it to the middle; the keys leave it
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 1.2f);
    EXPECT_FLOAT_EQ(values[1], 1.4f);
    EXPECT_FLOAT_EQ(values[2], 1.2f);
    Key("Down");  // across the track the arrows still move the focus
    ASSERT_EQ(Focused(), "Musica");
    ASSERT_TRUE(toggle->isOn);
    Key("Return");
    EXPECT_FALSE(toggle->isOn);
}

TEST_F(NavWorld, ReturnOpensATextFieldForTypingAndTheNextReturnEndsIt) {
    auto* field = Widget("Codigo", {0, 0}, {300, 50})->AddComponent<InputField>();
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Boton("Jugar", {0, -100});
    Frame();
    Key("Tab");
    Key("Return");  // the press that opens it does not also close it
    ASSERT_TRUE(field->isFocused());
    input.FeedText("7b");
    Key("Down");  // typing keeps the arrows to itself
    EXPECT_EQ(Focused(), "Codigo");
    input.FeedText("\b3");
    Key("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"73"});
    Key("Down");
    EXPECT_EQ(Focused(), "Jugar");
}

TEST_F(NavWorld, EscapeBStartTapTheTopmostBackButtonAndWithNoneReachTheGame) {
    // Two panels, the later drawn on top; a canvas with a higher order is over both.
    GameObject* opciones = Widget("Opciones", {0, 0}, {600, 400});
    Boton("Cerrar Opciones", {250, 150}, opciones)->gameObject().AddComponent<BackButton>();
    GameObject* codigo = Widget("Codigo", {0, 0}, {400, 200});
    Boton("Cerrar Codigo", {150, 50}, codigo)->gameObject().AddComponent<BackButton>();
    GameObject* encima = world.CreateGameObject("Encima");
    encima->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* pausa = world.CreateGameObject("Pausa");
    pausa->transform().SetParent(&encima->transform(), false);
    pausa->AddComponent<RectTransform>();
    pausa->AddComponent<Image>();
    auto* boton = pausa->AddComponent<Button>();
    boton->onClick.AddListener([this] { pressed.push_back("Pausa"); });
    pausa->AddComponent<BackButton>();
    boton->interactable = false;  // a switched-off button backs nothing
    Frame();

    input.SetKey("Escape", true);
    Frame();
    EXPECT_FALSE(input.GetKeyDown("Escape"));  // taken by the interface
    input.SetKey("Escape", false);
    Frame();
    codigo->SetActive(false);
    Pad("B");
    opciones->SetActive(false);
    Pad("Start");  // the only one left is switched off
    boton->interactable = true;
    Pad("Start");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Cerrar Codigo", "Cerrar Opciones", "Pausa"}));

    encima->SetActive(false);
    input.SetKey("Escape", true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown("Escape"));  // nothing backs: the game has it
}

TEST_F(NavWorld, WhileTheGatePlaysTheKeysOnlyGoingBackWorks) {
    bool jugando = true;
    events->SetNavigationGate([&jugando](const World&) { return !jugando; });
    Boton("Mano", {0, 0});
    Boton("Pausa", {500, 300})->gameObject().AddComponent<BackButton>();
    Frame();
    Key("Down");
    Key("Return");
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_TRUE(pressed.empty());
    Key("Escape");
    EXPECT_EQ(pressed, std::vector<std::string>{"Pausa"});

    jugando = false;
    Key("Down");
    EXPECT_NE(Focused(), "(none)");
    jugando = true;
    Frame();
    EXPECT_EQ(Focused(), "(none)");
}

TEST_F(NavWorld, ThePadsDpadAndStickMoveTheFocusAndAPresses) {
    Boton("Arriba", {0, 100});
    Boton("Abajo", {0, -100});
    Frame();
    Pad("DPadDown");
    EXPECT_EQ(Focused(), "Arriba");
    // The stick counts once each time it is pushed past half-way.
    input.SetPadAxis("LeftY", -0.9f);
    Frame();
    input.SetPadAxis("LeftY", -0.45f);
    Frame();
    EXPECT_EQ(Focused(), "Abajo");
    input.SetPadAxis("LeftY", 0.0f);
    input.SetPadAxis("LeftY", 0.8f);
    Frame();
    EXPECT_EQ(Focused(), "Arriba");
    Pad("A");
    EXPECT_EQ(pressed, std::vector<std::string>{"Arriba"});
}

TEST_F(NavWorld, TheFocusIsMarkedWithARingOverEverything) {
    ConfigureUiAssets(NOCHE_ASSETS_DIR);
    NullRenderer backend({1280, 720});
    RenderSystem render(backend);
    world.AddSubsystem(&render);
    UiRenderer ui(world, render);
    Boton("Jugar", {0, 0});
    auto ringQuads = [&ui] {
        int n = 0;
        const UiDrawList& list = ui.drawList();
        for (std::size_t v = 0; v < list.colors.size(); v += 4)
            if (list.colors[v] == UiRenderer::kFocusColour) ++n;
        return n;
    };
    Frame();
    EXPECT_EQ(ringQuads(), 0);
    Key("Tab");
    EXPECT_EQ(ringQuads(), 4);
    // The ring's outer edge lies outside the button's 200x60 box, centred on the screen.
    float left = 1e9f;
    for (std::size_t v = 0; v < ui.drawList().colors.size(); ++v)
        if (ui.drawList().colors[v] == UiRenderer::kFocusColour)
            left = std::min(left, ui.drawList().positions[v].x);
    EXPECT_LT(left, 640.0f - 100.0f);
    world.RemoveSubsystem(&render);
}

// ---- gamepad bindings ----------------------------------------------------------------------------------

namespace {

struct PadTest : ::testing::Test {
    PadTest() { world.AddSubsystem(&input); }
    ~PadTest() override { world.RemoveSubsystem(&input); }
    void Frame() { world.Step(1.0f / 60.0f); }
    World world;
    Input input;
};

}  // namespace

TEST_F(PadTest, BoundButtonsHoldTheirKeysAlongsideTheKeyboard) {
    GamepadBindings b;
    b.keys = {{"A", "E"}, {"RightTrigger", "Space"}, {"RightShoulder", "Space"}, {"Nope", "E"}};
    input.SetGamepadBindings(b);
    input.SetPadButton("A", true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown("E"));
    // The keyboard's E and the pad's A hold the same key: it lets go with the last of them.
    input.SetKey("E", true);
    input.SetPadButton("A", false);
    Frame();
    EXPECT_TRUE(input.GetKey("E"));
    EXPECT_FALSE(input.GetKeyDown("E"));
    input.SetKey("E", false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp("E"));

    // A trigger presses past half-way and lets go only well under it.
    const struct {
        float trigger;
        bool held;
    } pulls[] = {{0.3f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}};
    for (const auto& p : pulls) {
        input.SetPadAxis("RightTrigger", p.trigger);
        Frame();
        EXPECT_EQ(input.GetKey("Space"), p.held) << p.trigger;
    }
    // A pad pulled out lets go of what it held.
    input.SetPadButton("RightShoulder", true);
    input.SetPadAxis("RightTrigger", 1.0f);
    Frame();
    input.ReleasePad();
    Frame();
    EXPECT_FALSE(input.GetKey("Space"));
    EXPECT_FLOAT_EQ(input.GetPadAxis("RightTrigger"), 0.0f);
}

TEST_F(PadTest, TheLeftStickWalksAndTheRightStickLooksPastTheDeadZone) {
    GamepadBindings b;
    b.leftStickMoves = true;
    b.lookPixelsPerSecond = 600.0f;
    b.deadZone = 0.2f;
    input.SetGamepadBindings(b);
    const struct {
        glm::vec2 left, right;
        float horizontal, vertical, mouseX, mouseY;
    } cases[] = {
        {{0.1f, -0.1f}, {0.15f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},  // resting thumbs
        {{0.6f, 0.0f}, {1.0f, 0.0f}, 0.5f, 0.0f, 1.0f, 0.0f},    // half the travel past the dead zone
        {{0.0f, -1.0f}, {0.0f, 0.6f}, 0.0f, -1.0f, 0.0f, 0.5f},  // 600 px/s * 1/60 s * 0.5 * 0.1 per px
    };
    for (const auto& c : cases) {
        input.SetPadAxis("LeftX", c.left.x);
        input.SetPadAxis("LeftY", c.left.y);
        input.SetPadAxis("RightX", c.right.x);
        input.SetPadAxis("RightY", c.right.y);
        Frame();
        EXPECT_NEAR(input.GetAxis("Horizontal"), c.horizontal, 1e-4f);
        EXPECT_NEAR(input.GetAxisRaw("Vertical"), c.vertical, 1e-4f);
        EXPECT_NEAR(input.GetAxis("Mouse X"), c.mouseX, 1e-4f);
        EXPECT_NEAR(input.GetAxis("Mouse Y"), c.mouseY, 1e-4f);
    }
    // A stick direction bound to a movement key presses it for whoever waits for one, but walks only by
    // the stick's own amount.
    b.keys = {{"LeftStickRight", "D"}};
    input.SetGamepadBindings(b);
    input.SetPadAxis("LeftX", 0.6f);
    input.SetPadAxis("LeftY", 0.0f);
    Frame();
    EXPECT_TRUE(input.GetKey("D"));
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.5f, 1e-4f);
    input.SetPadAxis("LeftX", 0.0f);
    Frame();
    EXPECT_FALSE(input.GetKey("D"));
    // The keys and the stick add up to no more than a full push; the pointer never moved.
    input.SetPadAxis("LeftY", -1.0f);
    input.SetKey("S", true);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), -1.0f);
    EXPECT_EQ(input.mousePosition(), glm::vec2(0.0f));
    // Without the bindings the sticks are only read as axes.
    input.SetGamepadBindings({});
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetPadAxis("RightY"), 0.6f);
}
