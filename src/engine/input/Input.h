#pragma once
// Keys, mouse and fingers of one world. Backends (SDL) and input timelines feed events at any moment;
// EarlyUpdate turns what was fed since the last frame into this frame's state, so every behaviour sees
// the same picture during a frame.
//
// Edges (GetKeyDown/GetKeyUp, a touch's Began/Ended) last exactly one frame. Each key, button or finger
// changes state at most once per frame: a press and release fed within one frame give a Down frame and
// an Up frame after it, so a quick tap is never lost.
//
// A gamepad (the SDL game-controller layout) adds buttons and axes. The game's `GamepadBindings` let
// pad buttons hold keys down (A holds E: whatever reads E takes the pad too), the left stick add to
// "Horizontal"/"Vertical" and the right stick move the look as the mouse does.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct GamepadBindings {
    // A pad button (or "LeftTrigger"/"RightTrigger" past half-way, or a left-stick direction
    // "LeftStickUp"...) holds the key down while it is held. A button may hold several keys.
    struct Key {
        std::string button;
        std::string key;
    };
    std::vector<Key> keys;
    // The left stick adds to "Horizontal" and "Vertical" as far as it is pushed; the keys its directions
    // hold (for whatever waits for a movement key) then add nothing more to those axes.
    bool leftStickMoves = false;
    float lookPixelsPerSecond = 0.0f;  // the right stick at full tilt moves the mouse axes this fast
    float deadZone = 0.2f;             // of a stick's travel, read as rest
};

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// One call of a feed function below, as it was made (names and values as the input took them).
struct InputFeed {
    enum class Kind {
        Key,            // name, down
        MouseButton,    // button, down
        MousePosition,  // point
        PlaceMouse,     // point
        MoveMouse,      // point: the movement
        MouseCaptured,  // down: captured
        TouchDown,      // finger, point
        TouchMove,
        TouchUp,
        CancelTouches,
        PadButton,   // name, down
        PadAxis,     // name, value
        Text,        // name: the UTF-8 text
        ScreenSize,  // point: the size
    };
    Kind kind = Kind::Key;
    std::string_view name;
    bool down = false;
    int button = 0;  // mouse button, or finger
    glm::vec2 point{0.0f};
    float value = 0.0f;
};

class Input : public Subsystem {
  public:
    Input();

    // Told of every call of the feed functions, whoever makes it (a window, a timeline, the automated
    // player), so what was played can be recorded. Empty to stop.
    using FeedListener = std::function<void(const InputFeed&)>;
    void SetFeedListener(FeedListener listener) { listener_ = std::move(listener); }

    // Key names: "A".."Z", "0".."9", "Space", "LeftShift", "RightShift", "LeftControl", "Escape", "Return",
    // "Tab", "Up", "Down", "Left", "Right". Unknown names read as not pressed (one console line per name).
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    static bool IsKeyName(std::string_view key);

    // "Horizontal" (A/D, Left/Right) and "Vertical" (W/S, Up/Down) in -1..1; GetAxis eases towards the
    // keys at 3 units a second and snaps to 0 when reversed. "Mouse X"/"Mouse Y": this frame's mouse
    // movement in pixels * 0.1, the same for both.
    float GetAxis(std::string_view axis) const;
    float GetAxisRaw(std::string_view axis) const;

    // "Jump" = Space; "Fire1" = mouse button 0 or LeftControl.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;

    // Buttons 0 (left), 1 (right), 2 (middle).
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }  // pixels, origin bottom-left
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    // The pointer is held by the window for looking around (a desktop's capture): no place on screen.
    bool mouseCaptured() const { return mouseCaptured_; }

    // Fingers in the order they touched; an Ended or Canceled touch is listed for one frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int i) const;  // a default Touch when out of range
    const std::vector<Touch>& touches() const { return touches_; }

    // Pad buttons: "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
    // "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"; and, read from the
    // axes, "LeftTrigger"/"RightTrigger" (pressed past half-way) and "LeftStickUp", "LeftStickDown",
    // "LeftStickLeft", "LeftStickRight" (the stick pushed past half-way). Edges as for keys.
    bool GetPadButton(std::string_view button) const;
    bool GetPadButtonDown(std::string_view button) const;
    bool GetPadButtonUp(std::string_view button) const;
    // Pad axes: "LeftX", "LeftY", "RightX", "RightY" in -1..1 (y up), "LeftTrigger", "RightTrigger" in
    // 0..1; as fed, before any dead zone.
    float GetPadAxis(std::string_view axis) const;
    // Names a timeline or a backend may feed (the derived trigger and stick buttons are not among them).
    static bool IsPadButtonName(std::string_view button);
    static bool IsPadAxisName(std::string_view axis);

    // Replaces the bindings; names the input does not know are skipped with a console line.
    void SetGamepadBindings(const GamepadBindings& bindings);
    const GamepadBindings& gamepadBindings() const { return bindings_; }

    // Something handled this frame's press (the interface took Return, or Escape): the down edge goes,
    // so nothing else acts on it; the key stays held. For a pad button also the keys it holds.
    void ConsumeKeyDown(std::string_view key);
    void ConsumePadButtonDown(std::string_view button);

    // Text typed this frame, UTF-8 ("\b" for a deletion), fed by the platform.
    const std::string& typedText() const { return typed_; }

    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size);

    // Fed by backends, scripts and the automated player. Each call goes to the feed listener too (a new
    // feed function must tell it as well, or recordings miss it). A desktop backend plays the mouse as
    // finger 0 through the touch calls.
    void SetKey(std::string_view key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(glm::vec2 pixels);
    // Puts the pointer there without a movement: where it is found, not where it went.
    void PlaceMouse(glm::vec2 pixels);
    void SetMouseCaptured(bool captured);
    void MoveMouse(glm::vec2 deltaPixels);
    void TouchDown(int finger, glm::vec2 pos);
    void TouchMove(int finger, glm::vec2 pos);
    void TouchUp(int finger, glm::vec2 pos);
    // The system took the fingers away (a call, the app sent to the background).
    void CancelTouches();
    void SetPadButton(std::string_view button, bool down);
    void SetPadAxis(std::string_view axis, float value);
    // The pad went away: its buttons let go and its sticks rest.
    void ReleasePad();
    void FeedText(std::string_view utf8);

    void EarlyUpdate(World& world) override;

  private:
    static constexpr int kKeys = 47;
    static constexpr int kMouseButtons = 3;
    static constexpr int kPadButtons = 21;  // 15 buttons, 2 triggers, 4 stick directions
    static constexpr int kPadAxes = 6;
    // Keys first, then the mouse buttons, then the pad's, in one table of switches.
    static constexpr int kSwitches = kKeys + kMouseButtons + kPadButtons;

    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct SwitchEvent {
        int index;
        bool down;
    };
    enum class TouchKind { Down, Move, Up, Cancel };
    struct TouchEvent {
        int finger;
        glm::vec2 pos;
        TouchKind kind;
    };

    static int KeyIndex(std::string_view key);
    static int PadIndex(std::string_view button);  // into the switches; -1 when unknown
    static int AxisIndex(std::string_view axis);
    // Queues a switch's new state, once per change.
    void Feed(int index, bool down);
    void FeedPadSwitch(int index, bool down);
    void FeedKey(int index);
    static bool IsStickDirection(int index);
    bool KeyMoves(int key) const;
    glm::vec2 Stick(int xAxis) const;  // a stick past the dead zone, rescaled to 0..1 of its travel
    int KeyIndexOrWarn(std::string_view key) const;
    int MouseIndex(int button) const;
    const Switch* ButtonSwitch(std::string_view button, int which) const;
    float RawAxis(std::string_view axis, bool& known) const;
    void WarnOnce(std::string_view what, std::string_view name) const;
    void ApplySwitches();
    void ApplyTouches();

    std::array<Switch, kSwitches> switches_{};
    std::array<bool, kSwitches> fed_{};           // the state last queued for each switch
    std::array<bool, kKeys> keyboardHeld_{};      // keys as the keyboard has them
    std::array<int, kKeys> padHolds_{};           // held pad buttons bound to each key
    std::array<int, kKeys> stickHolds_{};         // of those, left-stick directions
    std::vector<std::pair<int, int>> boundKeys_;  // (pad switch, key) pairs of the bindings
    GamepadBindings bindings_;
    std::array<float, kPadAxes> fedAxes_{};
    std::array<float, kPadAxes> axes_{};
    std::string fedText_;
    std::string typed_;
    std::vector<SwitchEvent> pendingSwitches_;
    std::vector<TouchEvent> pendingTouches_;
    std::vector<Touch> touches_;

    glm::vec2 mousePosition_{0.0f};
    glm::vec2 fedMousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 fedMouseDelta_{0.0f};
    glm::vec2 smoothed_{0.0f};  // eased Horizontal, Vertical
    bool mouseCaptured_ = false;
    glm::vec2 screenSize_{1280.0f, 720.0f};
    mutable std::vector<std::string> warned_;
    FeedListener listener_;
};

}  // namespace engine
