#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kNamedKeys[] = {"Space",  "LeftShift", "RightShift", "LeftControl",
                                           "Escape", "Return",    "Tab",        "Up",
                                           "Down",   "Left",      "Right"};
constexpr int kLetters = 26;
constexpr int kDigits = 10;
constexpr int kKeys = kLetters + kDigits + static_cast<int>(std::size(kNamedKeys));

// Keyboard axes ease like a thumb on a stick: 3 units a second towards the keys and back to rest.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
constexpr float kMouseAxisScale = 0.1f;

float MoveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

}  // namespace

Input::Input() {
    static_assert(kKeys + kMouseButtons == kSwitches);
}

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

int Input::MouseIndex(int button) const {
    if (button < 0 || button >= kMouseButtons) {
        WarnOnce("mouse button", std::to_string(button));
        return -1;
    }
    return kKeys + button;
}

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

// Each virtual button has at most two sources; `which` picks the first or the second.
const Input::Switch* Input::ButtonSwitch(std::string_view button, int which) const {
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
    return (a->up || b->up) && !a->held && !b->held;
}

float Input::RawAxis(std::string_view axis, bool& known) const {
    known = true;
    auto held = [this](std::string_view k) { return switches_[KeyIndex(k)].held; };
    if (axis == "Horizontal")
        return (held("D") || held("Right") ? 1.0f : 0.0f) - (held("A") || held("Left") ? 1.0f : 0.0f);
    if (axis == "Vertical")
        return (held("W") || held("Up") ? 1.0f : 0.0f) - (held("S") || held("Down") ? 1.0f : 0.0f);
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
    if (axis == "Horizontal") return smoothed_.x;
    if (axis == "Vertical") return smoothed_.y;
    return GetAxisRaw(axis);
}

Touch Input::GetTouch(int i) const {
    if (i < 0 || i >= touchCount()) return Touch{};
    return touches_[static_cast<std::size_t>(i)];
}

void Input::setScreenSize(glm::vec2 size) {
    // A minimised window reports 0x0; keep a usable size so placement never divides by zero.
    screenSize_ = glm::vec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
}

void Input::SetKey(std::string_view key, bool down) {
    int i = KeyIndexOrWarn(key);
    if (i >= 0) pendingSwitches_.push_back({i, down});
}

void Input::SetMouseButton(int button, bool down) {
    int i = MouseIndex(button);
    if (i >= 0) pendingSwitches_.push_back({i, down});
}

void Input::SetMousePosition(glm::vec2 pixels) {
    fedMouseDelta_ += pixels - fedMousePosition_;
    fedMousePosition_ = pixels;
}

void Input::MoveMouse(glm::vec2 deltaPixels) {
    fedMouseDelta_ += deltaPixels;
    fedMousePosition_ += deltaPixels;
}

void Input::TouchDown(int finger, glm::vec2 pos) {
    pendingTouches_.push_back({finger, pos, TouchKind::Down});
}
void Input::TouchMove(int finger, glm::vec2 pos) {
    pendingTouches_.push_back({finger, pos, TouchKind::Move});
}
void Input::TouchUp(int finger, glm::vec2 pos) {
    pendingTouches_.push_back({finger, pos, TouchKind::Up});
}

void Input::CancelTouches() {
    pendingTouches_.clear();
    pendingTouches_.push_back({-1, glm::vec2(0.0f), TouchKind::Cancel});
}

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
        if (s.held == e.down) continue;
        s.held = e.down;
        (e.down ? s.down : s.up) = true;
        changed[e.index] = true;
    }
    pendingSwitches_ = std::move(later);
}

void Input::ApplyTouches() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    auto find = [this](int finger) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == finger) return &t;
        return nullptr;
    };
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
                    defer(e);
                    break;
                }
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Moved;
                break;
            case TouchKind::Up:
                if (!t || ending) break;
                if (t->phase != TouchPhase::Stationary) {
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
    ApplySwitches();
    mousePosition_ = fedMousePosition_;
    mouseDelta_ = fedMouseDelta_;
    fedMouseDelta_ = glm::vec2(0.0f);
    ApplyTouches();

    // The interface keeps working while the game is paused, so the keys ease on real time.
    const float dt = world.time().unscaledDeltaTime();
    bool known = false;
    const glm::vec2 raw(RawAxis("Horizontal", known), RawAxis("Vertical", known));
    for (int i = 0; i < 2; ++i) {
        float& v = smoothed_[i];
        if (raw[i] == 0.0f) {
            v = MoveTowards(v, 0.0f, kAxisGravity * dt);
        } else {
            if (v != 0.0f && (v > 0.0f) != (raw[i] > 0.0f)) v = 0.0f;
            v = MoveTowards(v, raw[i], kAxisSensitivity * dt);
        }
    }
}

}  // namespace engine
