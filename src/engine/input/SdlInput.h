#pragma once
// The desktop's keyboard, mouse and touch screen, read from SDL's events into an `Input`.
//
//   SdlInput sdl(input);
//   sdl.SetWindowSize({1280, 720});
//   while (SDL_PollEvent(&e)) sdl.Handle(e);
//
// Points reach the input in pixels of the window with the origin at the bottom left. Fingers get the
// lowest free number; while no real finger is down, the left mouse button plays finger 0, so on-screen
// controls work with a mouse. The mouse moves the input by SDL's relative motion, so looking around
// never jumps; its position is placed once (`PlaceMouse`) and may drift once the pointer leaves the
// window, which nothing relies on (fingers carry their own points). F1 captures the mouse for looking around
// (relative motion, no pointer); F1 again or Escape lets it go. SDL itself is only read here: capturing is
// left to the caller
// (`captureChanged()`), which keeps this class testable without a display.
//
// Game controllers (SDL's mapping of any pad to one layout) are opened once `EnableGamepads` ran, as
// they are plugged in; a pad pulled out lets go of everything it held. Typed text goes to the input's
// text for the focused text field.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts SDL's game controllers; those already plugged in arrive as plug-in events. False with why.
    bool EnableGamepads(std::string* error);

    // The window's size in the units of its mouse events.
    void SetWindowSize(glm::ivec2 size);
    // Where the pointer is at the start, in window units.
    void PlaceMouse(int x, int y);
    // Feeds one event to the input; others are ignored.
    void Handle(const SDL_Event& event);
    // The window lost the keyboard: fingers and held mouse buttons are let go (SDL lifts the keys).
    void LoseFocus();

    bool captured() const { return captured_; }
    // True once after the capture changed, for the caller to switch SDL's relative mouse mode.
    bool captureChanged();

    // Our name of a key by its place on the keyboard (SDL scancode), empty when the game has none.
    static std::string_view KeyName(int scancode);

private:
    glm::vec2 MousePoint(int x, int y) const;
    glm::vec2 FingerPoint(float x, float y) const;
    int FreeFinger() const;
    void SetCaptured(bool on);

    Input& input_;
    glm::vec2 window_{1280.0f, 720.0f};
    std::map<std::int64_t, int> fingers_;   // SDL finger id -> our finger number
    std::optional<glm::vec2> mouseFinger_;  // the mouse is playing finger 0, last at this point
    std::uint32_t heldButtons_ = 0;         // bit per mouse button 0..2
    bool captured_ = false;
    bool captureChanged_ = false;
    bool gamepads_ = false;
    std::map<std::int32_t, _SDL_GameController*> pads_;  // by SDL's joystick instance id
};

}  // namespace engine
