/*
 * Turns SDL's mouse, key, touch and controller events into Input's feed calls, in pixels with a
 * bottom-left origin. Handle takes one event at a time and feeds or drops it; the finger and pad
 * maps, the mouse's finger and the held-button bits let later events and LoseFocus end what
 * earlier ones began. Outside capture the left button also plays finger 0, sharing numbers with
 * real fingers. SetWindowSize must follow the window, as both point conversions read it, and pads
 * open only after EnableGamepads has succeeded.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"

namespace engine {

namespace {

// SDL numbers the middle button before the right one, so the order is swapped here to match
// Input's. Side buttons give -1, which Handle drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL's game-controller buttons and axes in its own order, which is ours.
constexpr std::string_view kPadButtons[] = {
    "A",           "B",      "X",        "Y",        "Back",     "Guide",    "Start",     "LeftStick", "RightStick",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
constexpr std::string_view kPadAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

}  // namespace

// Pads are closed while the subsystem that owns them is still up. The subsystem is quit only if
// EnableGamepads started it, because SDL counts each start and stop.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Later calls return early, so the single quit in the destructor balances the single start. On
// failure `gamepads_` stays false and a later call tries again; `error` may be null.
bool SdlInput::EnableGamepads(std::string* error) {
    if (gamepads_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    gamepads_ = true;
    return true;
}

// Scancodes name places on the keyboard, not the letters printed there. A key without a name gives
// an empty view, and Handle then feeds nothing.
std::string_view SdlInput::KeyName(int scancode) {
    static constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                    "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                    "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // SDL numbers the digit row 1..9 then 0.
    static constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return kLetters[scancode - SDL_SCANCODE_A];
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return kDigits[scancode - SDL_SCANCODE_1];
    switch (scancode) {
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_LSHIFT:
            return "LeftShift";
        case SDL_SCANCODE_RSHIFT:
            return "RightShift";
        case SDL_SCANCODE_LCTRL:
            return "LeftControl";
        case SDL_SCANCODE_ESCAPE:
            return "Escape";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return "Return";
        case SDL_SCANCODE_TAB:
            return "Tab";
        case SDL_SCANCODE_UP:
            return "Up";
        case SDL_SCANCODE_DOWN:
            return "Down";
        case SDL_SCANCODE_LEFT:
            return "Left";
        case SDL_SCANCODE_RIGHT:
            return "Right";
        default:
            return {};
    }
}

void SdlInput::PlaceMouse(int x, int y) {
    input_.PlaceMouse(MousePoint(x, y));
}

// At least one pixel each way, so a window reported as 0 high still gives MousePoint a top row of
// 0 rather than -1.
void SdlInput::SetWindowSize(glm::ivec2 size) {
    window_ = glm::max(glm::vec2(size), glm::vec2(1.0f));
}

// Pixel rows count from 0, hence the -1: in a window 720 high, row 0 becomes 719 and row 719
// becomes 0.
glm::vec2 SdlInput::MousePoint(int x, int y) const {
    return {static_cast<float>(x), window_.y - 1.0f - static_cast<float>(y)};
}

// SDL gives fingers as fractions of the window from its top left. In 1280x720, (0.5, 0.25) becomes
// (640, 540); fractions outside 0..1 land on the edge.
glm::vec2 SdlInput::FingerPoint(float x, float y) const {
    return {std::clamp(x, 0.0f, 1.0f) * window_.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * window_.y};
}

// The lowest number not in use: with fingers 0 and 2 down the next is 1. The mouse's finger takes
// 0 without being in `fingers_`, so it is checked apart.
int SdlInput::FreeFinger() const {
    for (int n = 0;; ++n) {
        const bool taken =
            (n == 0 && mouseFinger_) ||
            std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; });
        if (!taken) return n;
    }
}

void SdlInput::SetCaptured(bool on) {
    // Asking for the present state changes nothing, so `captureChanged_` is raised only by a real
    // switch.
    if (on == captured_) return;
    captured_ = on;
    captureChanged_ = true;
    input_.SetMouseCaptured(on);
    // A captured mouse has no place on screen, so it stops being a finger.
    if (on && mouseFinger_) {
        // The finger lifts at its last known point. With `mouseFinger_` empty, the button's later
        // release sends no second TouchUp.
        input_.TouchUp(0, *mouseFinger_);
        mouseFinger_.reset();
    }
}

// Reading clears the flag, so each report is given once.
bool SdlInput::captureChanged() {
    return std::exchange(captureChanged_, false);
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held backspace keeps deleting in a text field.
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
                input_.FeedText("\b");
            // Repeats stop here, after the backspace above has had its turn; otherwise holding F1
            // would flip the capture over and over.
            if (e.key.repeat) return;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F1) SetCaptured(!captured_);
            if (down && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) SetCaptured(false);
            const std::string_view name = KeyName(e.key.keysym.scancode);
            if (!name.empty()) input_.SetKey(name, down);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch screen's own copies of its fingers: the fingers come as touches already.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int b = MouseButtonIndex(e.button.button);
            if (b < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // One bit per button (right is 1, so bit value 2), kept so LoseFocus can release
            // exactly what is down.
            if (down)
                heldButtons_ |= 1u << b;
            else
                heldButtons_ &= ~(1u << b);
            input_.SetMouseButton(b, down);
            if (b != 0 || captured_) return;
            const glm::vec2 p = MousePoint(e.button.x, e.button.y);
            // The mouse starts no finger while real ones are down, since number 0 may be theirs.
            if (down && !mouseFinger_ && fingers_.empty()) {
                mouseFinger_ = p;
                input_.TouchDown(0, p);
            } else if (!down && mouseFinger_) {
                input_.TouchUp(0, p);
                mouseFinger_.reset();
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // The window's y grows downwards, ours upwards.
            input_.MoveMouse({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            if (captured_) return;
            const glm::vec2 p = MousePoint(e.motion.x, e.motion.y);
            if (mouseFinger_) {
                mouseFinger_ = p;
                input_.TouchMove(0, p);
            }
            return;
        }
        case SDL_FINGERDOWN: {
            // A second down for a known finger is dropped; a new number would leave the first
            // without its release.
            if (fingers_.count(e.tfinger.fingerId)) return;
            const int n = FreeFinger();
            fingers_[e.tfinger.fingerId] = n;
            input_.TouchDown(n, FingerPoint(e.tfinger.x, e.tfinger.y));
            return;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            // Also reached after LoseFocus has emptied the map: those touches were cancelled, so
            // their late moves and releases are ignored.
            if (it == fingers_.end()) return;
            const glm::vec2 p = FingerPoint(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERMOTION) {
                input_.TouchMove(it->second, p);
            } else {
                input_.TouchUp(it->second, p);
                fingers_.erase(it);
            }
            return;
        }
        case SDL_TEXTINPUT:
            input_.FeedText(e.text.text);
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            if (!gamepads_) return;
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) return;
            // The added event carries a device index, the removed event an instance id. Pads are
            // therefore stored by instance id, or removal could not find them.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening one already open only counts it twice.
            if (pads_.count(id))
                SDL_GameControllerClose(pad);
            else
                pads_[id] = pad;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            input_.ReleasePad();
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button < std::size(kPadButtons))
                input_.SetPadButton(kPadButtons[e.cbutton.button], e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= std::size(kPadAxes)) return;
            // SDL's range is -32768..32767, so the lowest value divides to just under -1 and is
            // clamped. Triggers run from 0 up and come out as 0..1.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // SDL's sticks grow downwards, ours upwards.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                v = -v;
            input_.SetPadAxis(kPadAxes[e.caxis.axis], v);
            return;
        }
        default:
            return;
    }
}

// Ends what the window may not see released. Touches are cancelled rather than lifted, and
// CancelTouches is skipped when none are down, so the feed listener hears of no empty cancel.
void SdlInput::LoseFocus() {
    if (!fingers_.empty() || mouseFinger_) input_.CancelTouches();
    fingers_.clear();
    mouseFinger_.reset();
    for (int b = 0; b < 3; ++b)
        if (heldButtons_ & (1u << b)) input_.SetMouseButton(b, false);
    heldButtons_ = 0;
    SetCaptured(false);
}

}  // namespace engine
