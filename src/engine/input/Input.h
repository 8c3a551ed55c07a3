#pragma once
// Keys, mouse and fingers of one world. Backends (SDL) and input timelines feed events at any moment;
// EarlyUpdate turns what was fed since the last frame into this frame's state, so every behaviour sees
// the same picture during a frame.
//
// Edges (GetKeyDown/GetKeyUp, a touch's Began/Ended) last exactly one frame. Each key, button or finger
// changes state at most once per frame: a press and release fed within one frame give a Down frame and
// an Up frame after it, so a quick tap is never lost.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input : public Subsystem {
  public:
    Input();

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

    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size);

    // Fed by backends and scripts. A desktop backend plays the mouse as finger 0 through the touch calls.
    void SetKey(std::string_view key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(glm::vec2 pixels);
    // Puts the pointer there without a movement: where it is found, not where it went.
    void PlaceMouse(glm::vec2 pixels) { fedMousePosition_ = pixels; }
    void SetMouseCaptured(bool captured) { mouseCaptured_ = captured; }
    void MoveMouse(glm::vec2 deltaPixels);
    void TouchDown(int finger, glm::vec2 pos);
    void TouchMove(int finger, glm::vec2 pos);
    void TouchUp(int finger, glm::vec2 pos);
    // The system took the fingers away (a call, the app sent to the background).
    void CancelTouches();

    void EarlyUpdate(World& world) override;

  private:
    static constexpr int kMouseButtons = 3;
    // Keys first, then the mouse buttons, in one table of switches.
    static constexpr int kSwitches = 47 + kMouseButtons;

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
    int KeyIndexOrWarn(std::string_view key) const;
    int MouseIndex(int button) const;
    const Switch* ButtonSwitch(std::string_view button, int which) const;
    float RawAxis(std::string_view axis, bool& known) const;
    void WarnOnce(std::string_view what, std::string_view name) const;
    void ApplySwitches();
    void ApplyTouches();

    std::array<Switch, kSwitches> switches_{};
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
};

}  // namespace engine
