/*
 * Gathers keyboard, mouse, gamepad, touch and text changes as they arrive and turns them into one
 * steady picture per frame for the game to read. Incoming device changes go to the listener, if
 * there is one, and then wait in queues and fed values until EarlyUpdate publishes them, so a
 * change fed after that shows up in the next frame. The screen size and the mouse capture flag are
 * the exceptions and take effect at once. Keys, mouse buttons and pad buttons share one array of
 * switches addressed by index, with the keys first. Pad buttons may also hold keys through the
 * bindings, and a count per key lets several sources press the same one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The position in this table is part of a key's switch index, after the letters and digits:
// "Space" is 26 + 10 + 0 = 36.
constexpr std::string_view kNamedKeys[] = {"Space",  "LeftShift", "RightShift", "LeftControl",
                                           "Escape", "Return",    "Tab",        "Up",
                                           "Down",   "Left",      "Right"};
constexpr int kLetters = 26;
constexpr int kDigits = 10;
constexpr int kKeyCount = kLetters + kDigits + static_cast<int>(std::size(kNamedKeys));

// Fed buttons first, then those read from the axes.
constexpr std::string_view kPadButtonNames[] = {"A",
                                                "B",
                                                "X",
                                                "Y",
                                                "Back",
                                                "Guide",
                                                "Start",
                                                "LeftStick",
                                                "RightStick",
                                                "LeftShoulder",
                                                "RightShoulder",
                                                "DPadUp",
                                                "DPadDown",
                                                "DPadLeft",
                                                "DPadRight",
                                                "LeftTrigger",
                                                "RightTrigger",
                                                "LeftStickUp",
                                                "LeftStickDown",
                                                "LeftStickLeft",
                                                "LeftStickRight"};
// The first 15 names, "A" to "DPadRight", are fed as buttons; the six after them follow from axis
// values in SetPadAxis. A new fed button has to go before "LeftTrigger" and raise this number.
constexpr int kFedPadButtons = 15;
constexpr std::string_view kPadAxisNames[] = {"LeftX",  "LeftY",       "RightX",
                                              "RightY", "LeftTrigger", "RightTrigger"};
// Same order as kPadAxisNames, since AxisIndex returns a position in that table. Each stick's Y
// must follow its X, because Stick reads xAxis + 1.
enum Axis { kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger };
// A trigger or stick direction goes down past half-way and up again below a third, so a thumb resting
// near the line does not flicker.
constexpr float kPressAt = 0.5f;
constexpr float kReleaseBelow = 0.35f;

// Keyboard axes ease like a thumb on a stick: 3 units a second towards the keys and back to rest.
constexpr float kAxisSensitivity = 3.0f;
// At 3 units a second a fully pressed axis needs a third of a second to return from 1 to 0.
constexpr float kAxisGravity = 3.0f;
// Axis units per pixel of mouse travel: 30 pixels in a frame read as 3.0. Mouse axes are not
// limited to -1..1.
constexpr float kMouseAxisScale = 0.1f;

// Lands exactly on the target when it is within one step, so a value neither overshoots nor swings
// around rest.
float MoveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

}  // namespace

// Ties the name tables above to the counts that size the arrays, so a name added on one side alone
// fails to compile.
Input::Input() {
    static_assert(kKeyCount == kKeys);
    static_assert(std::size(kPadButtonNames) == kPadButtons);
    static_assert(std::size(kPadAxisNames) == kPadAxes);
}

// Names are case sensitive: "D" gives 3, "7" gives 26 + 7 = 33, and "d" gives -1. Callers must
// test for -1 before indexing switches_.
int Input::KeyIndex(std::string_view key) {
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= '0' && c <= '9') return kLetters + (c - '0');
        return -1;
    }
    for (int i = 0; i < static_cast<int>(std::size(kNamedKeys)); ++i)
        if (kNamedKeys[i] == key) return kLetters + kDigits + i;
    return -1;
}

bool Input::IsKeyName(std::string_view key) {
    return KeyIndex(key) >= 0;
}

// Returns a position in switches_, past the keys and mouse buttons, and accepts the buttons
// derived from axes as well as the fed ones.
int Input::PadIndex(std::string_view button) {
    for (int i = 0; i < kPadButtons; ++i)
        if (kPadButtonNames[i] == button) return kKeys + kMouseButtons + i;
    return -1;
}

int Input::AxisIndex(std::string_view axis) {
    for (int i = 0; i < kPadAxes; ++i)
        if (kPadAxisNames[i] == axis) return i;
    return -1;
}

// True only for buttons a device may feed directly. "LeftTrigger" can be read through GetPadButton
// but is refused here, as its state comes from the axis.
bool Input::IsPadButtonName(std::string_view button) {
    const int i = PadIndex(button);
    return i >= 0 && i - kKeys - kMouseButtons < kFedPadButtons;
}

bool Input::IsPadAxisName(std::string_view axis) {
    return AxisIndex(axis) >= 0;
}

// Game code asks for the same names frame after frame, so each pairing of kind and name is logged
// a single time. The kind is part of the id, so a bad key and a bad axis of the same name both get
// their warning.
void Input::WarnOnce(std::string_view what, std::string_view name) const {
    std::string id = std::string(what) + ":" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    Log::Warning("input: unknown " + std::string(what) + " \"" + std::string(name) + "\"");
}

int Input::KeyIndexOrWarn(std::string_view key) const {
    int i = KeyIndex(key);
    if (i < 0) WarnOnce("key", key);
    return i;
}

// Mouse buttons sit right after the keys in switches_; a number out of range warns and gives -1,
// which the getters read as not pressed.
int Input::MouseIndex(int button) const {
    if (button < 0 || button >= kMouseButtons) {
        WarnOnce("mouse button", std::to_string(button));
        return -1;
    }
    return kKeys + button;
}

// The index test comes first, so an unknown key answers false and never reaches switches_[-1]. The
// other getters below follow the same pattern.
bool Input::GetKey(std::string_view key) const {
    int i = KeyIndexOrWarn(key);
    return i >= 0 && switches_[i].held;
}
bool Input::GetKeyDown(std::string_view key) const {
    int i = KeyIndexOrWarn(key);
    return i >= 0 && switches_[i].down;
}
bool Input::GetKeyUp(std::string_view key) const {
    int i = KeyIndexOrWarn(key);
    return i >= 0 && switches_[i].up;
}

bool Input::GetMouseButton(int button) const {
    int i = MouseIndex(button);
    return i >= 0 && switches_[i].held;
}
bool Input::GetMouseButtonDown(int button) const {
    int i = MouseIndex(button);
    return i >= 0 && switches_[i].down;
}
bool Input::GetMouseButtonUp(int button) const {
    int i = MouseIndex(button);
    return i >= 0 && switches_[i].up;
}

// Reads the pad button itself, whatever keys it is bound to. Derived names such as "LeftStickUp"
// work here too.
bool Input::GetPadButton(std::string_view button) const {
    const int i = PadIndex(button);
    if (i < 0) WarnOnce("pad button", button);
    return i >= 0 && switches_[i].held;
}
bool Input::GetPadButtonDown(std::string_view button) const {
    const int i = PadIndex(button);
    if (i < 0) WarnOnce("pad button", button);
    return i >= 0 && switches_[i].down;
}
bool Input::GetPadButtonUp(std::string_view button) const {
    const int i = PadIndex(button);
    if (i < 0) WarnOnce("pad button", button);
    return i >= 0 && switches_[i].up;
}

// Gives the value as fed, with no dead zone; Stick applies that for movement and looking.
float Input::GetPadAxis(std::string_view axis) const {
    const int i = AxisIndex(axis);
    if (i < 0) {
        WarnOnce("pad axis", axis);
        return 0.0f;
    }
    return axes_[static_cast<std::size_t>(i)];
}

// The dead zone is round, measured on the length of both axes together, so direction is kept. With
// a dead zone of 0.2 a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and a corner push of (1, 1) is
// capped to length 1. The limit of 0.95 keeps the divisor above zero, and the early return keeps a
// resting stick from being divided by its zero length.
glm::vec2 Input::Stick(int xAxis) const {
    const glm::vec2 v(axes_[static_cast<std::size_t>(xAxis)], axes_[static_cast<std::size_t>(xAxis + 1)]);
    const float length = glm::length(v);
    const float dz = std::clamp(bindings_.deadZone, 0.0f, 0.95f);
    if (length <= dz) return glm::vec2(0.0f);
    // Past the dead zone the travel starts again from 0, so a gentle push walks slowly.
    return v / length * std::min((length - dz) / (1.0f - dz), 1.0f);
}

void Input::SetGamepadBindings(const GamepadBindings& bindings) {
    // Keys held through the old table let go first.
    for (int k = 0; k < kKeys; ++k)
        if (padHolds_[k] > 0) {
            // Both counts are cleared together, since KeyMoves compares them. FeedKey then lets
            // the key go only if the keyboard is not holding it too.
            padHolds_[k] = stickHolds_[k] = 0;
            FeedKey(k);
        }
    bindings_ = bindings;
    boundKeys_.clear();
    for (const GamepadBindings::Key& b : bindings.keys) {
        const int pad = PadIndex(b.button), key = KeyIndex(b.key);
        // A bad entry is skipped with its own message, and the rest of the table still applies.
        if (pad < 0 || key < 0) {
            Log::Warning(
                "gamepad bindings: " +
                (pad < 0 ? "unknown pad button \"" + b.button + "\"" : "unknown key \"" + b.key + "\"") +
                " skipped");
            continue;
        }
        boundKeys_.emplace_back(pad, key);
        // A button already down takes hold of its new key at once. Without this its later release
        // would take the key's count below zero.
        if (fed_[pad]) {
            ++padHolds_[key];
            if (IsStickDirection(pad)) ++stickHolds_[key];
            FeedKey(key);
        }
    }
}

// Hides the press from whoever asks later in this frame; the key still reads as held, and its
// release is reported as usual.
void Input::ConsumeKeyDown(std::string_view key) {
    if (const int i = KeyIndex(key); i >= 0) switches_[i].down = false;
}

void Input::ConsumePadButtonDown(std::string_view button) {
    const int i = PadIndex(button);
    // Does nothing unless the button went down this frame, so an older press cannot wipe out a
    // fresh key press.
    if (i < 0 || !switches_[i].down) return;
    switches_[i].down = false;
    // The same press also reached the bound keys, so their down flags go too; otherwise it would
    // be answered a second time as a key.
    for (auto [pad, key] : boundKeys_)
        if (pad == i) switches_[key].down = false;
}

// Each virtual button has at most two sources; `which` picks the first or the second.
const Input::Switch* Input::ButtonSwitch(std::string_view button, int which) const {
    // A null first source means the name is unknown, which is what the three readers below test
    // for; a null second source just means there is only one.
    if (button == "Jump") return which == 0 ? &switches_[KeyIndex("Space")] : nullptr;
    if (button == "Fire1") return which == 0 ? &switches_[kKeys + 0] : &switches_[KeyIndex("LeftControl")];
    return nullptr;
}

bool Input::GetButton(std::string_view button) const {
    const Switch* a = ButtonSwitch(button, 0);
    if (!a) {
        WarnOnce("button", button);
        return false;
    }
    const Switch* b = ButtonSwitch(button, 1);
    return a->held || (b && b->held);
}

// A virtual button goes down when its first source does and up when its last one lets go.
bool Input::GetButtonDown(std::string_view button) const {
    const Switch* a = ButtonSwitch(button, 0);
    if (!a) {
        WarnOnce("button", button);
        return false;
    }
    const Switch* b = ButtonSwitch(button, 1);
    if (!b) return a->down;
    // A source that is held but not newly down was pressed before this frame, so the virtual
    // button was already down. Holding the mouse button and then pressing LeftControl gives no
    // second "Fire1".
    return (a->down || b->down) && !((a->held && !a->down) || (b->held && !b->down));
}

bool Input::GetButtonUp(std::string_view button) const {
    const Switch* a = ButtonSwitch(button, 0);
    if (!a) {
        WarnOnce("button", button);
        return false;
    }
    const Switch* b = ButtonSwitch(button, 1);
    if (!b) return a->up;
    // Letting go of the mouse button while LeftControl stays held gives no up; letting go of both
    // in one frame gives a single up.
    return (a->up || b->up) && !a->held && !b->held;
}

// Relies on the four stick directions being the last entries of kPadButtonNames; any name added
// after them would count as a direction.
bool Input::IsStickDirection(int index) {
    return index >= PadIndex("LeftStickUp");
}

// A key the left stick presses (so that whatever waits for a movement key hears the pad) walks through
// the stick's own amount, not as a whole key.
bool Input::KeyMoves(int key) const {
    // More pad holds than stick holds means that some other pad button, such as the D-pad, presses
    // the key too, and then it counts in full. If only the stick at 0.6 holds "D", this is false
    // and the axis takes the stick's amount alone instead of a whole 1 on top.
    return switches_[key].held &&
           (keyboardHeld_[key] || padHolds_[key] > stickHolds_[key] || !bindings_.leftStickMoves);
}

// Reports an unknown name through `known` and leaves the warning to the caller. Opposite keys
// cancel out, two keys for the same direction count once, and the clamp keeps a key plus the stick
// within -1..1.
float Input::RawAxis(std::string_view axis, bool& known) const {
    known = true;
    auto held = [this](std::string_view k) { return KeyMoves(KeyIndex(k)); };
    const glm::vec2 stick = bindings_.leftStickMoves ? Stick(kLeftX) : glm::vec2(0.0f);
    if (axis == "Horizontal")
        return std::clamp(
            (held("D") || held("Right") ? 1.0f : 0.0f) - (held("A") || held("Left") ? 1.0f : 0.0f) + stick.x,
            -1.0f, 1.0f);
    if (axis == "Vertical")
        return std::clamp(
            (held("W") || held("Up") ? 1.0f : 0.0f) - (held("S") || held("Down") ? 1.0f : 0.0f) + stick.y,
            -1.0f, 1.0f);
    if (axis == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (axis == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    known = false;
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view axis) const {
    bool known = false;
    float v = RawAxis(axis, known);
    if (!known) WarnOnce("axis", axis);
    return v;
}

float Input::GetAxis(std::string_view axis) const {
    // A stick is a thumb already: it adds to the eased keys as it stands.
    const glm::vec2 stick = bindings_.leftStickMoves ? Stick(kLeftX) : glm::vec2(0.0f);
    // smoothed_ moves once a frame in EarlyUpdate, so asking several times in one frame gives the
    // same answer.
    if (axis == "Horizontal") return std::clamp(smoothed_.x + stick.x, -1.0f, 1.0f);
    if (axis == "Vertical") return std::clamp(smoothed_.y + stick.y, -1.0f, 1.0f);
    // Mouse axes are not eased, and unknown names get their warning there.
    return GetAxisRaw(axis);
}

// An index out of range gives a default Touch. Indices shift when an ended touch is removed, so
// follow a finger by its fingerId.
Touch Input::GetTouch(int i) const {
    if (i < 0 || i >= touchCount()) return Touch{};
    return touches_[static_cast<std::size_t>(i)];
}

void Input::setScreenSize(glm::vec2 size) {
    // A minimised window reports 0x0; keep a usable size so placement never divides by zero.
    screenSize_ = glm::vec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::ScreenSize;
        f.point = screenSize_;
        listener_(f);
    }
}

// fed_ runs ahead of switches_: it holds the last state fed, while switches_ holds what this frame
// shows. Only real changes are queued, so a repeated key-down from the system adds nothing.
void Input::Feed(int index, bool down) {
    if (fed_[index] == down) return;
    fed_[index] = down;
    pendingSwitches_.push_back({index, down});
}

// A key is down while the keyboard or any pad button bound to it holds it.
void Input::FeedKey(int key) {
    // Letting go of a pad button bound to Space while the keyboard still holds Space therefore
    // leaves the key down.
    Feed(key, keyboardHeld_[key] || padHolds_[key] > 0);
}

// An unknown key is dropped before the listener hears of it. keyboardHeld_ is kept apart from the
// pad's counts so that each source can let go by itself.
void Input::SetKey(std::string_view key, bool down) {
    int i = KeyIndexOrWarn(key);
    if (i < 0) return;
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::Key;
        f.name = key;
        f.down = down;
        listener_(f);
    }
    keyboardHeld_[i] = down;
    FeedKey(i);
}

void Input::SetMouseButton(int button, bool down) {
    int i = MouseIndex(button);
    if (i < 0) return;
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::MouseButton;
        f.down = down;
        f.button = button;
        listener_(f);
    }
    Feed(i, down);
}

void Input::FeedPadSwitch(int index, bool down) {
    // The holds are counted, so a repeated state must stop here: SetPadAxis calls this for each
    // trigger value above the limit, and counting each one would leave the key stuck down.
    if (fed_[index] == down) return;
    Feed(index, down);
    for (auto [pad, key] : boundKeys_)
        if (pad == index) {
            // With two buttons bound to one key the count reaches 2, and the key goes up only when
            // the second lets go.
            padHolds_[key] += down ? 1 : -1;
            if (IsStickDirection(index)) stickHolds_[key] += down ? 1 : -1;
            FeedKey(key);
        }
}

void Input::SetPadButton(std::string_view button, bool down) {
    // Buttons derived from axes are refused, so SetPadAxis stays the only source of their state.
    if (!IsPadButtonName(button)) {
        WarnOnce("pad button", button);
        return;
    }
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::PadButton;
        f.name = button;
        f.down = down;
        listener_(f);
    }
    FeedPadSwitch(PadIndex(button), down);
}

void Input::SetPadAxis(std::string_view axis, float value) {
    const int a = AxisIndex(axis);
    if (a < 0) {
        WarnOnce("pad axis", axis);
        return;
    }
    const bool trigger = a == kLeftTrigger || a == kRightTrigger;
    // NaN would pass through the clamp below and spread into the eased and look values, so
    // anything not finite counts as rest.
    if (!std::isfinite(value)) value = 0.0f;
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    // The listener gets the cleaned value. The buttons that follow from it are not reported
    // separately.
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::PadAxis;
        f.name = axis;
        f.value = value;
        listener_(f);
    }
    fedAxes_[static_cast<std::size_t>(a)] = value;
    // The buttons read from this axis: a trigger's own, or the stick's two directions along it.
    auto press = [this](std::string_view name, float amount) {
        // An amount between the two limits takes neither branch and leaves the button as it was.
        const int i = PadIndex(name);
        if (amount >= kPressAt)
            FeedPadSwitch(i, true);
        else if (amount < kReleaseBelow)
            FeedPadSwitch(i, false);
    };
    switch (a) {
        case kLeftTrigger:
            press("LeftTrigger", value);
            break;
        case kRightTrigger:
            press("RightTrigger", value);
            break;
        case kLeftX:
            // Each direction sees the axis with its own sign: at -0.7 the right direction gets
            // -0.7 and lets go, while the left gets 0.7 and presses.
            press("LeftStickRight", value);
            press("LeftStickLeft", -value);
            break;
        case kLeftY:
            press("LeftStickUp", value);
            press("LeftStickDown", -value);
            break;
        // The right stick has no direction buttons; its fed value is all that is kept.
        default:
            break;
    }
}

// Works through the public setters, so the listener hears each release. Zeroing the axes also
// lifts the trigger and stick buttons, which SetPadButton would refuse.
void Input::ReleasePad() {
    for (std::string_view axis : kPadAxisNames) SetPadAxis(axis, 0.0f);
    for (int i = 0; i < kFedPadButtons; ++i) SetPadButton(kPadButtonNames[i], false);
}

// Text adds up between frames and EarlyUpdate hands it over in one piece.
void Input::FeedText(std::string_view utf8) {
    if (utf8.empty()) return;
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::Text;
        f.name = utf8;
        listener_(f);
    }
    fedText_ += utf8;
}

// Movement is summed over the events of a frame, then measured afresh from the new position.
void Input::SetMousePosition(glm::vec2 pixels) {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::MousePosition;
        f.point = pixels;
        listener_(f);
    }
    fedMouseDelta_ += pixels - fedMousePosition_;
    fedMousePosition_ = pixels;
}

// Moves the pointer without counting it as movement. From 100, placing it at 400 and then
// reporting 405 gives a delta of 5, not 305.
void Input::PlaceMouse(glm::vec2 pixels) {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::PlaceMouse;
        f.point = pixels;
        listener_(f);
    }
    fedMousePosition_ = pixels;
}

void Input::SetMouseCaptured(bool captured) {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::MouseCaptured;
        f.down = captured;
        listener_(f);
    }
    mouseCaptured_ = captured;
}

// For relative movement: the position shifts along with the delta, so a later SetMousePosition is
// measured from the right place. Nothing here keeps the position inside the screen.
void Input::MoveMouse(glm::vec2 deltaPixels) {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::MoveMouse;
        f.point = deltaPixels;
        listener_(f);
    }
    fedMouseDelta_ += deltaPixels;
    fedMousePosition_ += deltaPixels;
}

// The three touch methods only queue; ApplyTouches decides which events make sense for the finger.
void Input::TouchDown(int finger, glm::vec2 pos) {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::TouchDown;
        f.button = finger;
        f.point = pos;
        listener_(f);
    }
    pendingTouches_.push_back({finger, pos, TouchKind::Down});
}
void Input::TouchMove(int finger, glm::vec2 pos) {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::TouchMove;
        f.button = finger;
        f.point = pos;
        listener_(f);
    }
    pendingTouches_.push_back({finger, pos, TouchKind::Move});
}
void Input::TouchUp(int finger, glm::vec2 pos) {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::TouchUp;
        f.button = finger;
        f.point = pos;
        listener_(f);
    }
    pendingTouches_.push_back({finger, pos, TouchKind::Up});
}

void Input::CancelTouches() {
    if (listener_) {
        InputFeed f;
        f.kind = InputFeed::Kind::CancelTouches;
        listener_(f);
    }
    // Touch events still waiting are dropped, so none of them can act on a touch after it is
    // cancelled. The finger number -1 is a filler, as the entry applies to all touches.
    pendingTouches_.clear();
    pendingTouches_.push_back({-1, glm::vec2(0.0f), TouchKind::Cancel});
}

// Lets each switch change at most once a frame, so a quick tap is not lost. Down, up, down fed
// between two frames shows as down, up and down over three frames. The down and up flags last one
// frame, hence the reset first.
void Input::ApplySwitches() {
    for (Switch& s : switches_) s.down = s.up = false;
    std::array<bool, kSwitches> changed{};
    std::array<bool, kSwitches> deferred{};
    std::vector<SwitchEvent> later;
    for (const SwitchEvent& e : pendingSwitches_) {
        // A second change of the same switch waits for the next frame, and so does all that follows it.
        if (changed[e.index] || deferred[e.index]) {
            deferred[e.index] = true;
            later.push_back(e);
            continue;
        }
        Switch& s = switches_[e.index];
        // An event that matches the current state does not use up the switch's one change for the
        // frame.
        if (s.held == e.down) continue;
        s.held = e.down;
        (e.down ? s.down : s.up) = true;
        changed[e.index] = true;
    }
    pendingSwitches_ = std::move(later);
}

void Input::ApplyTouches() {
    // Ended and cancelled touches stay visible for one full frame and are removed at the start of
    // the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Touches with no event this frame stay Stationary with no movement. The Up case below also
    // relies on this phase to tell that nothing has happened to the touch yet.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    auto find = [this](int finger) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == finger) return &t;
        return nullptr;
    };
    // Once one event of a finger waits, its later ones wait as well, so their order is kept; other
    // fingers carry on.
    std::vector<int> deferred;
    auto isDeferred = [&deferred](int f) {
        return std::find(deferred.begin(), deferred.end(), f) != deferred.end();
    };
    std::vector<TouchEvent> later;
    auto defer = [&](const TouchEvent& e) {
        if (!isDeferred(e.finger)) deferred.push_back(e.finger);
        later.push_back(e);
    };

    for (const TouchEvent& e : pendingTouches_) {
        // A cancel is never put off. A new down for the same finger in this frame waits until the
        // cancelled touch has been removed.
        if (e.kind == TouchKind::Cancel) {
            for (Touch& t : touches_)
                if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
            continue;
        }
        if (isDeferred(e.finger)) {
            later.push_back(e);
            continue;
        }
        Touch* t = find(e.finger);
        // A finger lifted this frame (or a lost touch) ignores moves until it touches again.
        const bool ending = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
        switch (e.kind) {
            case TouchKind::Down:
                if (ending) {
                    // The old touch must be seen ending first; next frame it is gone and this down
                    // begins a new one.
                    defer(e);
                } else if (!t) {
                    touches_.push_back({e.finger, e.pos, glm::vec2(0.0f), TouchPhase::Began});
                } else if (t->phase == TouchPhase::Began) {
                    defer(e);
                } else {
                    // A second down for a finger already touching is a move (lost up from the backend).
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    t->phase = TouchPhase::Moved;
                }
                break;
            case TouchKind::Move:
                if (!t || ending) break;
                if (t->phase == TouchPhase::Began) {
                    // The first frame of a touch shows the place where it landed, with no
                    // movement; the move comes a frame later.
                    defer(e);
                    break;
                }
                // Several moves in one frame add up: 10 to 12 to 15 gives a delta of 5.
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Moved;
                break;
            case TouchKind::Up:
                // A lift for a finger that is not touching, or is already ending, is dropped.
                if (!t || ending) break;
                if (t->phase != TouchPhase::Stationary) {
                    // The end gets a frame of its own. Down, move and up arriving together show as
                    // Began, Moved and Ended over three frames, so code that watches for each
                    // phase sees them all.
                    defer(e);
                    break;
                }
                t->deltaPosition = e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Ended;
                break;
            case TouchKind::Cancel:
                break;
        }
    }
    pendingTouches_ = std::move(later);
}

void Input::EarlyUpdate(World& world) {
    // Switches go first, because the key easing below reads their new held state.
    ApplySwitches();
    mousePosition_ = fedMousePosition_;
    mouseDelta_ = fedMouseDelta_;
    // Cleared once taken, so the same movement is not counted again next frame.
    fedMouseDelta_ = glm::vec2(0.0f);
    ApplyTouches();
    // Has to come before the look and movement code, since Stick reads axes_ and not the fed
    // values.
    axes_ = fedAxes_;
    typed_ = std::move(fedText_);
    // A moved-from string may hold anything, so it is emptied before new text is added.
    fedText_.clear();

    // The interface keeps working while the game is paused, so the keys ease on real time.
    const float dt = world.time().unscaledDeltaTime();
    // The right stick turns the view as a mouse moved at a steady pace would; the pointer stays put.
    if (bindings_.lookPixelsPerSecond > 0.0f)
        mouseDelta_ += Stick(kRightX) * bindings_.lookPixelsPerSecond * dt;
    // The keys alone ease; the stick adds on top when read.
    auto held = [this](std::string_view k) { return KeyMoves(KeyIndex(k)) ? 1.0f : 0.0f; };
    // Two keys for the same direction count once, and opposite keys give 0, which eases the axis
    // back to rest.
    const glm::vec2 raw(std::max(held("D"), held("Right")) - std::max(held("A"), held("Left")),
                        std::max(held("W"), held("Up")) - std::max(held("S"), held("Down")));
    for (int i = 0; i < 2; ++i) {
        float& v = smoothed_[i];
        if (raw[i] == 0.0f) {
            v = MoveTowards(v, 0.0f, kAxisGravity * dt);
        } else {
            // On a change of direction the value drops to 0 at once: at 0.8 to the right, pressing
            // left gives -0.05 after a frame of 1/60 s instead of first easing back down through
            // 0.8.
            if (v != 0.0f && (v > 0.0f) != (raw[i] > 0.0f)) v = 0.0f;
            v = MoveTowards(v, raw[i], kAxisSensitivity * dt);
        }
    }
}

}  // namespace engine
